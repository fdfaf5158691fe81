/*
 * Builds the effect copies of a world label and fits label text to its box. The three Add methods
 * share one path: check the existing children, let MakeCopies clone the label, let PlaceCopy
 * attach each clone, then set a static flag. SetEffectsTexts later reads those flags to decide
 * which children receive the label's text, so it depends on the names and child order set here.
 * The fitting methods change characterSize or line breaks and re-measure through LabelFit after
 * each change, using the occurrence-based replace to turn a break back into a separator.
 */
#include "game/frame/text/TextMeshExtensions.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/physics/Collider2D.h"
#include "game/frame/text/LabelFit.h"
#include "game/frame/text/TextMeshPlugin.h"
#include "game/frame/text/TextTokens.h"

namespace game::frame {
namespace {

// Copies of the childless label, made before any is attached, so no copy is
// cloned with its siblings; the plugin goes first so copies add no effects.
std::vector<engine::GameObject*> MakeCopies(engine::TextMesh& label, int count) {
  if (auto* plugin = label.GetComponent<TextMeshPlugin>()) engine::Destroy(plugin);
  std::vector<engine::GameObject*> copies;
  for (int i = 0; i < count; ++i)
    copies.push_back(engine::Instantiate(label.gameObject(), nullptr, true));
  return copies;
}

// Parents the clone without keeping its world placement, then sets every local value, so the copy
// follows the label's transform and differs only by localPosition. A label scaled by 2 therefore
// has copies with local scale 1, not 2 again. The depth offset is 0.1 beyond the label's, which
// keeps the copies off the label's own plane.
void PlaceCopy(engine::GameObject* copy, engine::TextMesh& label, const std::string& name,
               engine::Color color, engine::Vector3 localPosition) {
  copy->SetName(name);
  auto* text = copy->GetComponent<engine::TextMesh>();
  if (text) {
    text->color = color;
    text->offsetZ = label.offsetZ + 0.1f;
    text->SetEnabled(true);
  }
  copy->transform()->SetParent(label.transform(), false);
  copy->transform()->SetLocalPosition(localPosition);
  copy->transform()->SetLocalRotation(engine::Quaternion::identity());
  copy->transform()->SetLocalScale(engine::Vector3::one());
}

// An index past the last child gives null, and so does a child without a TextMesh; callers must
// check.
engine::TextMesh* ChildText(engine::Transform* parent, std::size_t index) {
  const auto& children = parent->children();
  if (index >= children.size()) return nullptr;
  return children[index]->gameObject()->GetComponent<engine::TextMesh>();
}

// Returns the first living child with this exact name. Copies are named when they are added, so
// renaming the label afterwards makes the lookup by its new name miss them.
engine::TextMesh* ChildTextNamed(engine::Transform* parent, std::string_view name) {
  for (engine::Transform* child : parent->children())
    if (child->gameObject()->IsAlive() && child->gameObject()->name() == name)
      return child->gameObject()->GetComponent<engine::TextMesh>();
  return nullptr;
}

}  // namespace

// The order must match the positions array in AddOutline, since entry i names the copy placed at
// position i, and SetEffectsTexts builds the same names again.
const std::array<std::string_view, 8>& TextMeshExtensions::OutlineSuffixes() {
  static const std::array<std::string_view, 8> suffixes{
      "RightOutline",  "LeftOutline",    "UpOutline",       "DownOutline",
      "LeftUpOutline", "RightUpOutline", "LeftDownOutline", "RightDownOutline"};
  return suffixes;
}

// With rowSplit false the text stays as it is and only the size changes, in steps of 0.9. With
// rowSplit true the text is rebuilt word by word, and its size is set by the first word and then
// only reduced. When increaseFont is false and the text already fits, neither text nor size
// changes.
void TextMeshExtensions::AdjustFontSize(engine::TextMesh* toAdjust, bool rowSplit,
                                        bool hasWhiteSpaces, bool increaseFont) {
  engine::Vector2 box;
  if (!toAdjust || !LabelFit::BoxOf(*toAdjust, box)) return;
  engine::TextMesh& label = *toAdjust;

  if (increaseFont)
    LabelFit::Grow(label, box);
  else if (LabelFit::FitsInside(label, box))
    return;

  if (!rowSplit) {
    while (LabelFit::Overflows(label, box)) label.characterSize *= 0.9f;
    return;
  }

  // Text without spaces is split per character and joined with an empty separator, so rebuilding
  // the rows adds no blanks.
  std::vector<std::string> tokens = TextTokens::Split(label.text, !hasWhiteSpaces);
  const std::string separator = hasWhiteSpaces ? " " : "";
  if (tokens.size() <= 1) {
    while (LabelFit::Overflows(label, box)) label.characterSize *= 0.9f;
    return;
  }

  // Starts from the largest size for the first word alone, so the final size can exceed the
  // original even when increaseFont is false.
  label.text = tokens[0];
  LabelFit::Grow(label, box);

  bool wrapped = false;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    // Counts the breaks before this word is added. With none, k is 0 and the first replace below
    // returns the text unchanged, so a join is first tried after one shrink.
    int k = TextTokens::Count(label.text, "\n");
    const std::string prev = label.text;
    // Until a join has succeeded each word opens a new row. Afterwards a word first tries the
    // current row and takes a new one only on overflow.
    if (wrapped) {
      label.text = prev + separator + tokens[i];
      if (LabelFit::Overflows(label, box)) label.text = prev + "\n" + tokens[i];
    } else {
      label.text = prev + "\n" + tokens[i];
    }
    // Each pass tries the text with one break turned into the separator. If that fits, the joined
    // text stays and wrapped remains set for the remaining words. Otherwise the size drops by 4%
    // and the remembered rows are restored, so failed joins do not pile up.
    while (LabelFit::Overflows(label, box)) {
      const std::string remembered = label.text;
      label.text = ReplaceNextOccurence(remembered, "\n", separator, k);
      if (LabelFit::FitsInside(label, box)) {
        wrapped = true;
        break;
      }
      k = TextTokens::Count(label.text, "\n");
      label.characterSize *= 0.96f;
      label.text = remembered;
    }
  }
}

// Breaks rows greedily by width alone and leaves characterSize as it is. A word that makes the
// text too wide moves to a new row, where the break replaces the separator.
void TextMeshExtensions::AdjustFontSplitRows(engine::TextMesh* toAdjust, bool hasWhiteSpaces) {
  engine::Vector2 box;
  if (!toAdjust || !LabelFit::BoxOf(*toAdjust, box)) return;
  engine::TextMesh& label = *toAdjust;
  std::vector<std::string> tokens = TextTokens::Split(label.text, !hasWhiteSpaces);
  if (tokens.size() <= 1) return;
  const std::string separator = hasWhiteSpaces ? " " : "";
  label.text = tokens[0];
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string prev = label.text;
    label.text = prev + separator + tokens[i];
    if (LabelFit::Wider(label, box)) label.text = prev + "\n" + tokens[i];
  }
}

void TextMeshExtensions::AddOutline(engine::TextMesh* toAdjust, engine::Color outlineColor,
                                    float offset) {
  if (!toAdjust || toAdjust->transform()->children().size() == 8) return;
  const float o = offset;
  const std::array<engine::Vector3, 8> positions{{{o, 0, 0},
                                                  {-o, 0, 0},
                                                  {0, o, 0},
                                                  {0, -o, 0},
                                                  {-o, o, 0},
                                                  {o, o, 0},
                                                  {-o, -o, 0},
                                                  {o, -o, 0}}};
  std::vector<engine::GameObject*> copies = MakeCopies(*toAdjust, 8);
  const std::string& base = toAdjust->gameObject()->name();
  for (std::size_t i = 0; i < copies.size(); ++i) {
    // A missing clone is skipped without shifting the others, so index i still pairs the right
    // suffix and position.
    if (!copies[i]) continue;
    // Removes the cloned colliders, leaving the label's own as the only box; shadow and
    // single-outline copies keep theirs.
    for (auto* collider : copies[i]->GetComponents<engine::Collider2D>())
      engine::DestroyImmediate(collider);
    PlaceCopy(copies[i], *toAdjust, base + std::string(OutlineSuffixes()[i]), outlineColor,
              positions[i]);
  }
  outLine = true;
}

void TextMeshExtensions::AddSingleOutline(engine::TextMesh* toAdjust, engine::Color shadowColor,
                                          float offset) {
  if (!toAdjust || !toAdjust->transform()->children().empty()) return;
  const float f = offset;
  const float size = toAdjust->characterSize;
  struct CopyShape {
    const char* suffix;
    engine::Vector3 position;
    float characterSize;
  };
  // Sizes derive from the label's: with size 2 and offset 1.5 they are 3, 1.33 and twice about
  // 1.325. The last two are also shifted sideways.
  const std::array<CopyShape, 4> shapes{{{"Outline", {0, 0, 0}, size * f},
                                         {"Outline2", {0, 0, 0}, size / f},
                                         {"Outline3", {-0.017f, 0, 0}, size / (f + 0.01f)},
                                         {"Outline4", {0.04f, 0, 0}, size / (f + 0.01f)}}};
  std::vector<engine::GameObject*> copies = MakeCopies(*toAdjust, 4);
  const std::string& base = toAdjust->gameObject()->name();
  for (std::size_t i = 0; i < copies.size(); ++i) {
    if (!copies[i]) continue;
    PlaceCopy(copies[i], *toAdjust, base + shapes[i].suffix, shadowColor, shapes[i].position);
    // Set after cloning, because the clone starts with the label's own size.
    if (auto* text = copies[i]->GetComponent<engine::TextMesh>())
      text->characterSize = shapes[i].characterSize;
  }
  singleOutline = true;
}

void TextMeshExtensions::AddShadow(engine::TextMesh* toAdjust, engine::Color shadowColor,
                                   engine::Vector2 offset) {
  if (!toAdjust || !toAdjust->transform()->children().empty()) return;
  std::vector<engine::GameObject*> copies = MakeCopies(*toAdjust, 1);
  if (copies[0])
    PlaceCopy(copies[0], *toAdjust, toAdjust->gameObject()->name() + "Shadow", shadowColor,
              {offset.x, offset.y, 0});
  shadow = true;
}

void TextMeshExtensions::SetEffectsTexts(engine::TextMesh* toAdjust, bool otherChildren) {
  if (!toAdjust) return;
  engine::Transform* parent = toAdjust->transform();
  const std::string& base = toAdjust->gameObject()->name();
  // The branch follows the static flags, not this label's own copies: once any label has been
  // outlined, only labels with exactly eight children are updated.
  if (outLine) {
    if (parent->children().size() != 8) return;
    for (std::size_t i = 0; i < 8; ++i) {
      engine::TextMesh* copy =
          otherChildren ? ChildTextNamed(parent, base + std::string(OutlineSuffixes()[i]))
                        : ChildText(parent, i);
      if (copy) copy->text = toAdjust->text;
    }
    return;
  }
  if (singleOutline && !shadow) {
    engine::TextMesh* copy =
        otherChildren ? ChildTextNamed(parent, base + "Outline") : ChildText(parent, 0);
    if (copy) copy->text = toAdjust->text;
  }
}

int TextMeshExtensions::IndexOfOccurence(std::string_view s, std::string_view match,
                                         int occurence) {
  if (occurence < 1 || match.empty()) return -1;
  std::u16string text = engine::Strings::ToUtf16(s);
  std::u16string find = engine::Strings::ToUtf16(match);
  std::size_t index = 0;
  for (int i = 0; i < occurence; ++i) {
    // Moving on by one unit rather than by the match length lets matches overlap, and it makes the
    // first search start at index 1.
    index = text.find(find, index + 1);
    if (index == std::u16string::npos) return -1;
  }
  return static_cast<int>(index);
}

// The index counts UTF-16 units, so the edit is made on the UTF-16 form and converted back. When
// the n-th match does not exist, including n = 0, the source comes back unchanged, which
// AdjustFontSize relies on.
std::string TextMeshExtensions::ReplaceNextOccurence(std::string_view Source, std::string_view Find,
                                                     std::string_view Replace, int n) {
  int index = IndexOfOccurence(Source, Find, n);
  if (index < 0) return std::string(Source);
  std::u16string text = engine::Strings::ToUtf16(Source);
  text.replace(static_cast<std::size_t>(index), engine::Strings::ToUtf16(Find).size(),
               engine::Strings::ToUtf16(Replace));
  return engine::Strings::FromUtf16(text);
}

// Works on bytes, which is sound for valid UTF-8 because a whole character cannot match inside
// another. Unlike ReplaceNextOccurence, it also accepts a match at index 0.
std::string TextMeshExtensions::ReplaceLastOccurrence(std::string_view Source,
                                                      std::string_view Find,
                                                      std::string_view Replace) {
  if (Find.empty()) return std::string(Source);
  std::size_t at = Source.rfind(Find);
  if (at == std::string_view::npos) return std::string(Source);
  std::string out(Source);
  out.replace(at, Find.size(), Replace);
  return out;
}

}  // namespace game::frame
