// One frame of a canvas of 50 best-fit labels with outlines: the layout
// pass at the end of the frame and the drawing of the frame's list.
#include <benchmark/benchmark.h>

#include "engine/frontend/SceneDrawer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

void BuildLabels(engine::testing::UIScene& ui) {
  using namespace engine;
  auto* column = engine::testing::UIScene::Box("Column", ui.canvas, {0, 0, 600, 1080});
  column->AddComponent<ui::VerticalLayoutGroup>();
  for (int i = 0; i < 50; ++i) {
    auto* obj = engine::testing::UIScene::Box("Label" + std::to_string(i), column, {0, 0, 600, 20});
    auto* text = obj->AddComponent<ui::Text>();
    // The number makes each label's text different, so no two labels ask for the same string.
    text->SetText("Question " + std::to_string(i) + ": <b>how many</b> bananas are left?");
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(8);
    text->SetResizeTextMaxSize(60);
    obj->AddComponent<ui::Outline>();
    // Only the vertical fit is set, so the height of 20 given to the box is just a starting value.
    obj->AddComponent<ui::ContentSizeFitter>()->SetVerticalFit(
        ui::ContentSizeFitter::FitMode::PreferredSize);
  }
}

// The harness is declared before the UI scene and so is destroyed after it.
void BM_FrameOfFiftyBestFitLabels(benchmark::State& state) {
  engine::testing::Harness h;
  h.Launch();
  engine::testing::UIScene ui;
  BuildLabels(ui);
  // Two untimed frames take the first layout of the new labels. Nothing changes them afterwards,
  // so the loop measures a settled canvas, not the cost of building it or of editing text.
  h.Step(2);
  for (auto _ : state) {
    h.Step(1);
    benchmark::DoNotOptimize(engine::SceneDrawer::Build({1920, 1080}));
  }
}
BENCHMARK(BM_FrameOfFiftyBestFitLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
