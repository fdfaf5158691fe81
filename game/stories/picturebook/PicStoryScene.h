#pragma once
// The picture-book scene: a canvas with the picture on the left, the words on
// the right and the reader; the book id is the reader's setting. Book 1 is
// "PicStory" (build index 60), book n is "PicStory<n>" (index 59 + n).
//
//   PicBook::RegisterPicStoryScene();                  // from game::stories::Register
//   engine::SceneManager::LoadScene(PicBook::kPicStoryScene);
#include <string>

namespace PicBook {

inline constexpr const char* kPicStoryScene = "PicStory";
inline constexpr int kPicStoryBooks = 3;

std::string PicStorySceneName(int bookId);
void BuildPicStoryScene(int bookId);
void RegisterPicStoryScene();

}  // namespace PicBook
