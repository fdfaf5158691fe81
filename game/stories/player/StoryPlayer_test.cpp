// The story player at time scale 0 on the real clock: typing, taps, skips,
// node lengths, timed exits, transitions and the callback's rules.
#include "game/stories/player/StoryPlayer.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/UIObject.h"
#include "game/stories/audio/StoryAudioManager.h"

namespace StoryPlayerModule {
namespace {

// Every test writes its own story files into a temporary content folder and drives the player
// frame by frame through the harness. The folder is declared before the harness, so it is
// destroyed after it and the files outlast whatever the harness still runs.
class StoryPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(dir_.path());
    dir_.Write("Pics/hero.sprite.json",
               R"({"type": "sprite", "width": 70, "height": 90, "pixelsPerUnit": 100, "image": "hero.svg"})");
    dir_.Write("Pics/hero.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="70" height="90"/>)");
    dir_.Write("Pics/bg.sprite.json",
               R"({"type": "sprite", "width": 192, "height": 108, "pixelsPerUnit": 100, "image": "bg.svg"})");
    dir_.Write("Pics/bg.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="192" height="108"/>)");
    dir_.Write("Music/a.audio.json", R"({"type": "audio", "length": 30})");
    dir_.Write("Music/b.audio.json", R"({"type": "audio", "length": 30})");
    dir_.Write("Voice/v.audio.json", R"({"type": "audio", "length": 5})");
    dir_.Write("Voice/n.audio.json", R"({"type": "audio", "length": 5})");
    h_.RegisterScene("Main", 0, [](engine::Scene&) {});
    h_.Launch();
    h_.SetTimeScale(0);  // stories count real time only
  }
  void TearDown() override { engine::Resources::SetContentDir({}); }

  // Fades of 0 unless the story says otherwise, so steps are easy to count.
  void Story(const std::string& id, const std::string& nodes, const std::string& extra = "") {
    // The extra text lands inside uiConfig right after the three zero fades, so it must begin with
    // a comma. An extra that names one of those fades again gives the key twice, and the tests
    // that do so count on the later value winning.
    dir_.Write("Stories/" + id + ".json",
               R"({"uiConfig": {"backgroundFadeDuration": 0, "characterFadeDuration": 0,
                   "characterFadeOutDuration": 0)" +
                   extra + R"(}, "nodes": [)" + nodes + "]}");
  }
  // Counts callbacks in finished_, so a test can tell no call, one call and a repeated call apart.
  // A test that needs a counter of its own calls StoryPlayer::Play directly.
  void Play(const std::string& id) {
    StoryPlayer::Play(id, [this] { ++finished_; });
  }
  StoryPlayer* P() const { return StoryPlayer::Instance(); }
  // Gives "-" when there is no player or no current node, so a loop that waits for an id to change
  // also ends when the story does.
  std::string NodeId() const {
    return P() && P()->currentNode() ? P()->currentNode()->nodeId : std::string("-");
  }
  // The "-" for a missing screen keeps an expectation of empty text from passing merely because
  // the screen is gone.
  std::string Text() const {
    return P() && P()->ui() ? P()->ui()->DialogText()->text() : std::string("-");
  }
  // Steps frames until the node changes; the real seconds that took.
  double UntilNodeLeaves(const std::string& id, double limit = 20) {
    // The story's own time is real time, so the measure is unscaledTime; at time scale 0 the
    // scaled clock would show no progress. If the node never leaves, the result is about the
    // limit.
    const double start = engine::Time::unscaledTime();
    h_.RunUntil([&] { return NodeId() != id; }, limit);
    return engine::Time::unscaledTime() - start;
  }

  engine::testing::TempFolder dir_;
  engine::testing::Harness h_;
  int finished_ = 0;
};

// At 10 units a second each unit stays up for about 0.1 s, so looking once a frame catches every
// stage. The emoji takes two UTF-16 units and four UTF-8 bytes, yet has to appear in a single
// step, never as half a character.
TEST_F(StoryPlayerTest, ThreeNodesAreTypedUnitByUnitAndAPairIsOneStep) {
  Story("three", R"({"nodeId": "a", "duration": 0, "typewriterSpeed": 10, "dialog": {"speaker": "兔", "text": "你好呀"}, "nextNodeId": "b"},
                   {"nodeId": "b", "duration": 0, "typewriterSpeed": 10, "dialog": {"text": "a🐰b"}, "nextNodeId": "c"},
                   {"nodeId": "c", "duration": 0, "typewriterSpeed": 10, "dialog": {"text": "好"}})");
  Play("three");
  std::vector<std::string> shown;
  while (P()->IsPlaying() && shown.size() < 50) {
    const std::string t = Text();
    // Keeps changes only: the empty text between nodes is passed over, and a text that stays up
    // for several frames is recorded once.
    if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    h_.Step();
  }
  const std::vector<std::string> expected{"你", "你好", "你好呀", "a", "a🐰", "a🐰b", "好"};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(finished_, 1);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_EQ(engine::Time::timeScale(), 0);  // the story left the scene's time alone
}

TEST_F(StoryPlayerTest, TapsAreIgnoredWhileTypingAndTheFirstTapAfterEndsTheNode) {
  Story("tap", R"({"nodeId": "a", "dialog": {"text": "0123456789"}, "nextNodeId": "b"},
                 {"nodeId": "b", "dialog": {"text": "x"}})");
  Play("tap");
  for (int frame = 0; P()->isTyping(); ++frame) {  // 10 units at 40 a second: 0.25 s
    P()->OnClickAdvance();
    h_.Step();
    // Ends the test if the typing never finishes, since the loop has no other way out.
    ASSERT_LT(frame, 30);
  }
  // Thirty frames without a tap: had one of the taps made during the typing been remembered, the
  // node would have moved on by now.
  h_.Step(30);
  EXPECT_EQ(NodeId(), "a");  // waits for a tap
  P()->OnClickAdvance();
  h_.Step(2);
  EXPECT_EQ(NodeId(), "b");
}

TEST_F(StoryPlayerTest, ANodeLastsItsDurationOrItsTypingWhicheverIsLonger) {
  // In the first case one character types in 0.025 s, so the 3 s duration decides. In the second,
  // 100 characters at 40 a second take 2.5 s and outlast the duration of 1 s. In the third there
  // is no dialog to type, so only the fade-out remains.
  struct Case {
    const char* node;
    double seconds;
  } cases[] = {
      {R"({"nodeId": "a", "duration": 3, "dialog": {"text": "短"}, "nextNodeId": "b"})", 3.0},
      {R"({"nodeId": "a", "duration": 1, "dialog": {"text": "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"}, "nextNodeId": "b"})",
       2.5},
      {R"({"nodeId": "a", "duration": 0, "showDialog": false, "nextNodeId": "b"})", 0.0},
  };
  for (const Case& c : cases) {
    // Node b exists so that the id has something to change to; the loop below ends on that change
    // or after 600 frames.
    Story("len", std::string(c.node) + R"(, {"nodeId": "b"})", R"(, "characterFadeOutDuration": 0.2)");
    Play("len");
    const double start = engine::Time::unscaledTime();
    for (int frame = 0; NodeId() == "a" && frame < 600; ++frame) {
      P()->OnClickAdvance();  // taps on a timed node do nothing
      h_.Step();
    }
    // The length, then the 0.2 s character fade-out, give or take a few frames.
    EXPECT_NEAR(engine::Time::unscaledTime() - start, c.seconds + 0.2, 0.1)
        << c.node;
    // Ends the story waiting at node b, so the next case starts with nothing running.
    StoryPlayer::Stop();
  }
}

TEST_F(StoryPlayerTest, SkipEndsTheNodeAndClearsItsTextUnlessTheNodeForbidsIt) {
  Story("skip", R"({"nodeId": "a", "dialog": {"text": "一二三四五六七八九十"}, "nextNodeId": "b"},
                  {"nodeId": "b", "skippable": false, "dialog": {"text": "留"}})");
  Play("skip");
  // Ten characters need 0.25 s, so three frames in the typing is still under way, which the skip
  // below depends on.
  h_.Step(3);
  ASSERT_TRUE(P()->isTyping());
  P()->SkipCurrentNode();
  // Checked before any further frame: the skip clears the text and ends the typing within the call
  // itself, while the move to node b is given two frames.
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(P()->isTyping());
  h_.Step(2);
  EXPECT_EQ(NodeId(), "b");
  EXPECT_FALSE(P()->ui()->SkipButton()->gameObject()->activeSelf());
  h_.Step(5);
  // Both kinds of skip are tried on the node that forbids them. SkipToEnd must be refused as well,
  // or finished_ would be 1 below.
  P()->SkipCurrentNode();
  P()->SkipToEnd();
  h_.Step(5);
  EXPECT_EQ(NodeId(), "b");
  EXPECT_EQ(Text(), "留");
  EXPECT_TRUE(h_.LogContains("[StoryPlayer] Current node does not allow skipping"));
  EXPECT_EQ(finished_, 0);
}

TEST_F(StoryPlayerTest, SkipToEndFinishesOnceAndStopWithoutAPlayerDoesNothing) {
  // Stop must not create a player just to stop it, so the instance is still null afterwards.
  StoryPlayer::Stop();  // no player yet
  EXPECT_EQ(P(), nullptr);
  Story("end", R"({"nodeId": "a", "dialog": {"text": "一二三"}, "nextNodeId": "b"}, {"nodeId": "b"})");
  Play("end");
  h_.Step(2);
  P()->SkipToEnd();
  // No frame runs between the skip and these checks: the callback, the removal of the screen and
  // the release of the audio pause all happen inside SkipToEnd.
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(P()->ui(), nullptr);
  EXPECT_FALSE(engine::AudioListener::pause());
  // A further second gives a routine left over from the story the chance to call the callback a
  // second time.
  h_.RunFor(1);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(P()->transform()->childCount(), 0);
}

// The node has no duration and so waits for a tap. Typing takes 0.25 s, then the character stays 2
// s and fades for 0.5 s; the fade-in is 0, so its opacity is 1 from the start.
TEST_F(StoryPlayerTest, ATimedExitStartsAfterTheTypingAndHoldsBackATap) {
  Story("exit", R"({"nodeId": "a", "dialog": {"text": "0123456789"},
                    "characters": [{"sprite": "Pics/hero", "position": "LEFT", "duration": 2}], "nextNodeId": "b"},
                   {"nodeId": "b"})",
        R"(, "characterFadeOutDuration": 0.5)");
  Play("exit");
  auto* group = P()->ui()->LeftCharacter().Group.Get();
  h_.RunUntil([&] { return !P()->isTyping(); }, 5);
  // The origin for every later time in this test: the character's 2 s count from the end of the
  // typing, not from the start of the node.
  const double typed = engine::Time::unscaledTime();
  h_.Step();
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  h_.RunFor(0.5);
  P()->OnClickAdvance();  // comes during the timed exit: takes effect after it
  h_.RunFor(1.4);
  EXPECT_FLOAT_EQ(group->alpha(), 1);  // 1.9 s after the typing: not yet fading
  EXPECT_EQ(NodeId(), "a");
  // Brings the time since the typing to about 2.25 s, which is 0.25 s into the 0.5 s fade, so the
  // linear opacity is 1 - 0.5.
  h_.RunFor(0.35);
  EXPECT_NEAR(group->alpha(), 0.5, 0.1);  // half way through its 0.5 s fade
  h_.RunUntil([&] { return NodeId() != "a"; }, 5);
  // The 2 s stay and the 0.5 s fade add up to 2.5 s; the tap made after about 0.5 s shortened
  // neither.
  EXPECT_NEAR(engine::Time::unscaledTime() - typed, 2.5, 0.06);
}

TEST_F(StoryPlayerTest, TransitionsFollowTheirCurvesOnTheRealClock) {
  Story("shape", R"({"nodeId": "a", "background": "Pics/bg", "bgZoom": 1.2, "bgZoomDuration": 2,
                     "characters": [{"sprite": "Pics/hero", "position": "right"}, {"sprite": "Pics/none", "position": "left"}]})",
        R"(, "backgroundFadeDuration": 1, "characterFadeDuration": 1)");
  Play("shape");
  StoryUIManager* ui = P()->ui();
  auto* bg = ui->BackgroundImage();
  auto& right = ui->RightCharacter();
  auto& left = ui->LeftCharacter();
  h_.RunFor(0.5);  // k = 0.5: the fade is smoothed, the characters' opacity linear
  EXPECT_NEAR(bg->color().a, 0.5, 0.05);
  EXPECT_NEAR(right.Group->alpha(), 0.5, 0.05);
  // The scale grows from 0.98 to 1 and is half way at k = 0.5, hence 0.99.
  EXPECT_NEAR(right.Root->transform()->localScale().x, 0.99, 0.003);
  EXPECT_FLOAT_EQ(left.Group->alpha(), 0);  // missing picture: empty, no shadow
  EXPECT_FALSE(left.Shadow->gameObject()->activeSelf());
  h_.RunFor(0.55);
  EXPECT_FLOAT_EQ(bg->color().a, 1);
  h_.RunFor(1.0);  // the zoom began when the fade ended: 1 s of 2, smoothstep(0.5) = 0.5
  // From scale 1 to 1.2 at half the way: 1 + 0.2 * 0.5 = 1.1.
  EXPECT_NEAR(bg->transform()->localScale().x, 1.1, 0.01);
  // About 3.15 s in all, past the 1 s fade and the 2 s zoom, so the scale must now equal its
  // target exactly.
  h_.RunFor(1.1);
  EXPECT_FLOAT_EQ(bg->transform()->localScale().x, 1.2f);
  // The zoom target applies to x and y only; z stays 1.
  EXPECT_FLOAT_EQ(bg->transform()->localScale().z, 1);
}

TEST_F(StoryPlayerTest, PlayOverARunningStoryDropsTheFirstCallback) {
  Story("first", R"({"nodeId": "a", "bgm": "Music/a", "dialog": {"text": "一"}})");
  Story("second", R"({"nodeId": "b", "duration": 0.5})");
  int firstCalls = 0;
  StoryPlayer::Play("first", [&] { ++firstCalls; });
  h_.Step(10);
  engine::GameObject* oldCanvas = P()->ui()->Canvas()->gameObject();
  // The reference reads null once its object is destroyed, so it can be tested after the canvas is
  // gone, where the raw pointer could not be used.
  engine::Ref<engine::GameObject> old(oldCanvas);
  Play("second");
  h_.Step();
  EXPECT_FALSE(old);  // a fresh screen
  EXPECT_EQ(NodeId(), "b");
  // Long enough for the second story's 0.5 s node to end and for a late call of the first callback
  // to show up.
  h_.RunFor(2);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(finished_, 1);
  // One pair of sources for the player's life, however many stories it plays.
  EXPECT_EQ(P()->gameObject()->GetComponents<engine::AudioSource>().size(), 2u);
  EXPECT_FALSE(P()->audio()->bgmSource()->isPlaying());  // the first's music faded out
}

// The cases fail at different stages: no file, a path that climbs out of the folder, text that
// does not parse, a story without nodes, an unknown start node and an empty id. Each must still
// call back, or whoever started the story would wait for good.
TEST_F(StoryPlayerTest, EveryFailedStartCallsTheCallbackOnceBeforePlayReturns) {
  dir_.Write("Stories/broken.json", "{ nodes: ");
  dir_.Write("Stories/empty.json", "{}");
  dir_.Write("Stories/nostart.json", R"({"startNodeId": "zz", "nodes": [{"nodeId": "a"}]})");
  struct Case {
    const char* id;
    const char* log;
  } cases[] = {
      {"missing", "[StoryLoader] Cannot find story JSON at Resources/Stories/missing.json"},
      {"../secret", "[StoryLoader] Cannot find story JSON at Resources/Stories/../secret.json"},
      {"broken", "[StoryLoader] Failed to parse JSON for story 'broken': "},
      {"empty", "[StoryPlayer] No story data available"},
      {"nostart", "[StoryPlayer] No start node found in story data"},
      {"", "[StoryLoader] storyId is null or empty"},
  };
  for (const Case& c : cases) {
    // One player serves all the cases, so the count starts afresh for each.
    finished_ = 0;
    Play(c.id);
    // Looked at before any frame runs, which proves the call came from within Play; the second
    // look after three frames proves that it is not repeated.
    EXPECT_EQ(finished_, 1) << c.id;
    EXPECT_TRUE(h_.LogContains(c.log, engine::LogLevel::Error)) << c.id;
    EXPECT_FALSE(engine::AudioListener::pause()) << c.id;
    h_.Step(3);
    EXPECT_EQ(finished_, 1) << c.id;
    EXPECT_EQ(P()->transform()->childCount(), 0) << c.id;
  }
  EXPECT_TRUE(h_.LogContains("[StoryPlayer] Failed to load story data: missing"));
}

TEST_F(StoryPlayerTest, ACyclePlaysUntilStopAndStopNeverCalls) {
  Story("loop", R"({"nodeId": "a", "duration": 0.3, "nextNodeId": "b", "voice": "Voice/v", "narration": "Voice/n", "dialog": {"text": "甲"}},
                  {"nodeId": "b", "duration": 0.3, "nextNodeId": "a", "narration": "Voice/n", "dialog": {"text": "乙"}})");
  Play("loop");
  // The listener is paused while a story runs; the same check after Stop shows that the pause is
  // given back.
  EXPECT_TRUE(engine::AudioListener::pause());
  EXPECT_EQ(P()->audio()->voiceSource()->clip->name, "v");  // the voice wins over narration
  int visitsOfA = 0;
  std::string last;
  for (int i = 0; i < 600; ++i) {
    // A node lasts many frames, so a visit counts only on the frame where the id turns to a.
    if (NodeId() == "a" && last != "a") ++visitsOfA;
    last = NodeId();
    h_.Step();
  }
  // The tenth visit to a comes after nine rounds of two 0.3 s nodes, about 5.4 s of story.
  EXPECT_GE(visitsOfA, 10);
  EXPECT_TRUE(P()->IsPlaying());
  StoryPlayer::Stop();
  h_.Step();
  EXPECT_FALSE(P()->IsPlaying());
  EXPECT_EQ(P()->transform()->childCount(), 0);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_FALSE(P()->audio()->voiceSource()->isPlaying());
  // Time for a late callback to arrive. Unlike SkipToEnd, Stop ends the story without telling the
  // one who started it.
  h_.RunFor(2);
  EXPECT_EQ(finished_, 0);
}

// A cycle that takes no time would spin one frame for ever: it is an error
// that ends the story with its callback.
TEST_F(StoryPlayerTest, ACycleThatTakesNoTimeEndsTheStoryWithItsCallback) {
  Story("spin", R"({"nodeId": "a", "duration": 0, "showDialog": false, "nextNodeId": "b"},
                  {"nodeId": "b", "duration": 0, "showDialog": false, "nextNodeId": "a"})",
        R"(, "characterFadeOutDuration": 0)");
  // Empties the log so that the entry looked for below can only come from this story.
  engine::Log::Clear();
  Play("spin");
  h_.RunUntil([this] { return finished_ > 0; }, 2);
  EXPECT_EQ(finished_, 1);
  EXPECT_FALSE(P()->IsPlaying());
  bool logged = false;
  for (const engine::LogEntry& e : engine::Log::Recent())
    logged |= e.level == engine::LogLevel::Error && e.text.find("takes no time") != std::string::npos;
  EXPECT_TRUE(logged);
}

// What one frame owes of a fast typewriter appears in that frame, whole.
TEST_F(StoryPlayerTest, AFastTypewriterShowsTheWholeTextInOneFrame) {
  // At 1e9 units a second the 5000 units are due after 5 microseconds, far less than a frame.
  // Showing one unit a frame would take 5000 frames.
  const std::string text(5000, 'x');
  Story("fast", R"({"nodeId": "a", "typewriterSpeed": 1e9, "dialog": {"text": ")" + text + R"("}})");
  Play("fast");
  h_.Step();
  EXPECT_EQ(Text(), text);
  EXPECT_FALSE(P()->isTyping());
}

TEST_F(StoryPlayerTest, TheSameTrackGoesOnAndANewOneCutsInFromSilence) {
  // Node a names the same track as the default and node b names none, so Music/a plays through
  // both; only node c brings a change.
  Story("music", R"({"nodeId": "a", "duration": 1.5, "bgm": "Music/a", "nextNodeId": "b"},
                   {"nodeId": "b", "duration": 1.5, "nextNodeId": "c"},
                   {"nodeId": "c", "duration": 1.5, "bgm": "Music/b"})",
        R"(, "defaultBgm": "Music/a", "bgmVolume": 0.8, "bgmFadeDuration": 1)");
  Play("music");
  engine::AudioSource* bgm = P()->audio()->bgmSource();
  h_.RunFor(0.5);
  EXPECT_NEAR(bgm->volume, 0.4, 0.03);  // linear rise to 0.8 over 1 s
  UntilNodeLeaves("a");
  // Read as node b begins. A restart would throw the position back towards 0 and fail the
  // comparison three frames later.
  const double played = bgm->time();
  h_.Step(3);
  EXPECT_FLOAT_EQ(bgm->volume, 0.8f);  // no restart, no second fade
  EXPECT_GT(bgm->time(), played);
  UntilNodeLeaves("b");
  h_.Step();
  EXPECT_EQ(bgm->clip->name, "b");
  // The new track starts its own rise from 0; had it taken over the 0.8 of the old one, this would
  // fail.
  EXPECT_LT(bgm->volume, 0.1);
}

}  // namespace
}  // namespace StoryPlayerModule

namespace StoryPlayerModule {
namespace {

TEST_F(StoryPlayerTest, TheGuidePlaysOnceOverAStoppedMainScene) {
  dir_.Write("Stories/sample_story.json", R"({"nodes": [{"nodeId": "g", "duration": 0.5}]})");
  h_.RegisterScene("MainScene", 1, [](engine::Scene&) {});
  // The fixture leaves the time scale at 0. It has to be 1 here, or the stop during the guide and
  // the return to 1 after it could not be seen.
  h_.SetTimeScale(1);
  // Hooked before the scene loads, because the load is what starts the guide.
  StoryPlayer::HookGuide();
  h_.LoadScene("MainScene");
  h_.Step();
  ASSERT_NE(P(), nullptr);
  EXPECT_EQ(P()->currentStoryId(), "sample_story");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_NE(engine::GameObject::Find("StoryPlayerEventSystem"), nullptr);
  h_.RunFor(1.5);
  EXPECT_EQ(engine::Time::timeScale(), 1);  // the callback resumed the scene
  EXPECT_FALSE(engine::AudioListener::pause());
  h_.LoadScene("MainScene");  // the handler removed itself
  h_.Step(2);
  // The player is still there after the second load but has no story, so the guide did not start
  // again.
  EXPECT_EQ(P()->currentStoryId(), "");
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(StoryPlayerTest, TheScreenLaysOutItsPanelAndSlotsOnTheReferenceCanvas) {
  Story("ui", R"({"nodeId": "a", "background": "../Pics/bg", "characters": [{"sprite": "Pics/hero", "position": "Right"}]})",
        R"(, "dialogPanelHeight": 1, "dialogPadding": 40, "speakerFontSize": -3)");
  Play("ui");
  StoryUIManager* ui = P()->ui();
  auto* panel = engine::ui::RectOf(ui->DialogPanel());
  EXPECT_FLOAT_EQ(panel->anchorMax().y, 0.8f);  // clamped
  EXPECT_EQ(panel->offsetMin(), (engine::Vector2{40, 40}));
  // With a padding of 40 the panel is inset by 40 at the left, bottom and right, and by 20 at the
  // top.
  EXPECT_EQ(panel->offsetMax(), (engine::Vector2{-40, -20}));
  // The font size of -3 in the story is not used; the text gets 32.
  EXPECT_EQ(ui->SpeakerText()->fontSize(), 32);
  // Slots are compared by address: the case of the position does not matter, and both "centre" and
  // an empty position lead to the centre slot.
  EXPECT_EQ(ui->GetCharacterViewByPosition("RIGHT"), &ui->RightCharacter());
  EXPECT_EQ(ui->GetCharacterViewByPosition("centre"), &ui->CenterCharacter());
  EXPECT_EQ(ui->GetCharacterViewByPosition(""), &ui->CenterCharacter());
  EXPECT_TRUE(ui->RightCharacter().Image->hasSprite());
  // A path out of the resource folder is no picture: black.
  EXPECT_EQ(ui->BackgroundImage()->color(), (engine::Color{0, 0, 0, 1}));
  EXPECT_TRUE(h_.LogContains("[StoryPlayer] Background sprite not found: ../Pics/bg",
                             engine::LogLevel::Warning));
  EXPECT_NE(engine::GameObject::Find("StoryPlayer/StoryCanvas/SkipButton/Label"), nullptr);
  // Taps reach the player through the screen's own buttons.
  h_.Step(60);
  ui->ClickCatcher()->onClick.Invoke();
  h_.Step(2);
  // The node has no duration and no successor, so a single tap ends both it and the story.
  EXPECT_EQ(finished_, 1);
}

TEST_F(StoryPlayerTest, TheEndFadesTheMusicOutAndAStoppedTrackEndsTheFadeAtOnce) {
  Story("end", R"({"nodeId": "a", "duration": 0.2, "voice": "Voice/v", "dialog": {"text": "好"}})",
        R"(, "defaultBgm": "Music/a", "bgmFadeDuration": 2)");
  Play("end");
  engine::AudioSource* bgm = P()->audio()->bgmSource();
  h_.RunUntil([&] { return !P()->IsPlaying(); }, 5);
  EXPECT_FALSE(P()->audio()->voiceSource()->isPlaying());  // the voice stops at once
  // The story ends about 0.2 s into the music's 2 s rise, so the fade-out starts from a partly
  // risen volume and is measured against that.
  const float atEnd = bgm->volume;
  h_.RunFor(1.0);
  EXPECT_NEAR(bgm->volume, atEnd * 0.5f, 0.05);  // linear over 2 s
  bgm->Stop();  // the track stops by itself half way
  // About 1 s of the fade is still to come, but with the track stopped two frames must be enough
  // to bring the volume to 0 and clear the path.
  h_.Step(2);
  EXPECT_FLOAT_EQ(bgm->volume, 0);
  EXPECT_EQ(P()->audio()->currentBgmPath(), "");
}

}  // namespace
}  // namespace StoryPlayerModule
