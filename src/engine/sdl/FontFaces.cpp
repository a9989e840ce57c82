/*
 * Finds a font file for the regular and the bold face through fontconfig and opens each with
 * SDL_ttf on first request. Get() starts SDL_ttf, then passes an untried face to Open(), which
 * asks MatchFontFile() for the path. The start and each face are tried once and the outcome is
 * remembered, so a failure is logged once and later calls just return null.
 */
#include "engine/sdl/FontFaces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

// The file fontconfig picks for a pattern such as "DejaVu Sans:bold", the way fc-match does;
// empty when it finds nothing. Also reports the family it settled on.
std::string MatchFontFile(const char* pattern, std::string& family) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return file;
    }
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (wanted != nullptr) {
        // Both substitutions have to come before the match: the first applies the configuration's
        // rules, the second fills in what the pattern left unset.
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, wanted, &result);
        if (match != nullptr) {
            FcChar8* value = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
                // The string belongs to the match, so it is copied before the pattern is
                // destroyed.
                file = reinterpret_cast<const char*>(value);
            }
            if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) {
                family = reinterpret_cast<const char*>(value);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(wanted);
    }
    FcConfigDestroy(config);
    return file;
}

}  // namespace

FontFaces::~FontFaces() {
    // Fonts must be closed while SDL_ttf still runs; left to the member's own destructor they
    // would be closed after TTF_Quit().
    for (Face& face : faces_) {
        face.font.reset();
    }
    if (started_) {
        TTF_Quit();
    }
}

FontFaces::Face* FontFaces::Get(bool bold) {
    if (!startTried_) {
        startTried_ = true;
        started_ = TTF_Init() == 0;
        if (!started_) {
            Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError() +
                       "; text is not drawn");
        }
    }
    if (!started_) {
        return nullptr;
    }
    Face& face = faces_[bold ? 1 : 0];
    if (!face.tried) {
        face.tried = true;
        Open(face, bold);
    }
    return face.font ? &face : nullptr;
}

void FontFaces::Open(Face& face, bool bold) {
    const char* pattern = bold ? "DejaVu Sans:bold" : "DejaVu Sans";
    std::string family;
    std::string file = MatchFontFile(pattern, family);
    if (file.empty()) {
        Log::Error(std::string("no font found for \"") + pattern + "\"; text is not drawn");
        return;
    }
    // Fontconfig offers its nearest font when the wanted one is missing, so another family is a
    // warning and the text is still drawn.
    if (family.find("DejaVu") == std::string::npos) {
        Log::Warning(std::string("\"") + pattern + "\" is not installed; using " + family + " (" +
                     file + ")");
    }
    face.font.reset(TTF_OpenFont(file.c_str(), REFERENCE_POINTS));
    if (!face.font) {
        Log::Error("cannot open the font " + file + ": " + TTF_GetError() + "; text is not drawn");
        return;
    }
    face.heightPerPoint =
        static_cast<float>(std::max(1, TTF_FontHeight(face.font.get()))) / REFERENCE_POINTS;
}

}  // namespace engine
