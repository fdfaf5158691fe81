#pragma once
// The picture-book scene: a canvas with the picture on the left, the words on
// the right and the reader; the book id is the reader's setting.
//
//   PicBook::RegisterPicStoryScene();                  // from game::stories::Register
//   engine::SceneManager::LoadScene(PicBook::kPicStoryScene);
namespace PicBook {

inline constexpr const char* kPicStoryScene = "PicStory";

void BuildPicStoryScene(int bookId);
void RegisterPicStoryScene();

}  // namespace PicBook
