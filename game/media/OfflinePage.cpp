#include "game/media/OfflinePage.h"

#include "game/frame/text/Phrases.h"

namespace game::media {

std::string OfflinePage::Html() {
  // The texts are the game's own phrases: nothing in them needs escaping.
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<style>body{margin:0;height:100vh;display:flex;flex-direction:column;"
         "align-items:center;justify-content:center;background:#4fc1f7;color:#fff;"
         "font-family:sans-serif;text-align:center}h1{font-size:3em;margin:.2em}"
         "p{font-size:1.6em;margin:.2em 1em}.sun{font-size:5em}</style></head><body>"
         "<div class=\"sun\">&#9729;</div><h1>" +
         frame::Phrases::Say(kTitle) + "</h1><p>" + frame::Phrases::Say(kHint) +
         "</p></body></html>";
}

}  // namespace game::media
