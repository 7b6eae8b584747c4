/*
 * Picks a font file by trying it out. Candidate paths are gathered first, resources ahead of
 * system folders, then opened in turn and made to draw one digit until one passes. Only the path
 * is returned; the font opened for the test is closed again.
 */
#include "engine/render/font_files.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/log.h"

namespace engine {
namespace {

constexpr const char* kSystemFolders[] = {"/usr/share/fonts/truetype/quicksand/",
                                          "/usr/share/fonts/quicksand/", "/usr/local/share/fonts/",
                                          "/usr/share/fonts/TTF/"};

// "" when the file opens and draws a digit, else why not.
std::string font_problem(const std::string& file) {
  TTF_Font* f = TTF_OpenFont(file.c_str(), 24);
  if (!f) return std::string("it does not open (") + TTF_GetError() + ")";
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, "0", SDL_Color{255, 255, 255, 255});
  // The message is copied here, before later SDL calls can overwrite it.
  const std::string problem = s ? "" : std::string("it draws nothing (") + TTF_GetError() + ")";
  if (s) SDL_FreeSurface(s);
  TTF_CloseFont(f);
  return problem;
}

}  // namespace

std::string find_font(const std::string& name) {
  std::vector<std::string> candidates;
  if (auto res = Engine::current().resources().find_file("Fonts/" + name, {".ttf"}))
    candidates.push_back(res->string());
  for (const char* folder : kSystemFolders) {
    // With an error code, a folder that is missing or unreadable counts as having no file instead
    // of throwing.
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::path(folder) / (name + ".ttf");
    if (std::filesystem::is_regular_file(p, ec)) candidates.push_back(p.string());
  }
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string problem = font_problem(candidates[i]);
    if (problem.empty()) return candidates[i];
    // Having the whole list first lets the log line name the file tried next.
    const bool other = i + 1 < candidates.size();
    log().write("text: font " + candidates[i] + " cannot be used: " + problem +
                (other ? "; trying " + candidates[i + 1] : ""));
  }
  return "";
}

}  // namespace engine
