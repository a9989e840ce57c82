#include <cstdio>

#include "app/AssetLayout.h"
#include "app/CommandLine.h"
#include "app/Game.h"

namespace {

// The build folder's binary and the installed one are built from this file, the installed one
// with the folders of its install prefix.
gillwick::app::AssetLayout Layout() {
#ifdef GILLWICK_INSTALLED_ASSETS_DIR
    return gillwick::app::AssetLayout::Installed(GILLWICK_INSTALLED_ASSETS_DIR,
                                                 GILLWICK_ASSETS_BESIDE_BINARY,
                                                 gillwick::app::AssetLayout::RunningBinaryFolder());
#else
    return gillwick::app::AssetLayout::BuildTree();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    gillwick::app::CommandLine::Result parsed = gillwick::app::CommandLine::Parse(argc, argv);
    if (!parsed.options) {
        std::FILE* out = parsed.exitCode == 0 ? stdout : stderr;
        std::fputs(parsed.message.c_str(), out);
        if (!parsed.message.empty() && parsed.message.back() != '\n') {
            std::fputc('\n', out);
        }
        return parsed.exitCode;
    }
    gillwick::app::Game game(*parsed.options, Layout());
    return game.Run();
}
