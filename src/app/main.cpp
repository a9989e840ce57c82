#include <cstdio>

#include "app/CommandLine.h"
#include "app/Game.h"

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
    gillwick::app::Game game(*parsed.options);
    return game.Run();
}
