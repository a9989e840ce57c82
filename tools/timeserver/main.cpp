// gillwick-time-server [--port N] [--timestamp SECONDS]
// Answers every GET on 127.0.0.1 with {"timestamp": N}: this computer's clock, or the fixed
// time given. Point the game's [time_service] endpoint at it to play the service flow.
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "timeserver/LoopbackTimeServer.h"

namespace {

// The handler only sets this flag and main does the shutdown, since little else is allowed inside
// a signal handler.
volatile std::sig_atomic_t stop = 0;

extern "C" void Stop(int) {
    stop = 1;
}

long long ClockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8088;
    std::optional<long long> fixed;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        try {
            // A flag given last, with no value after it, fails the i + 1 < argc test and ends in
            // the usage message instead of reading past the arguments.
            if (flag == "--port" && i + 1 < argc) {
                port = std::stoi(argv[++i]);
            } else if (flag == "--timestamp" && i + 1 < argc) {
                fixed = std::stoll(argv[++i]);
            } else {
                std::cerr << "usage: gillwick-time-server [--port N] [--timestamp SECONDS]\n";
                return 2;
            }
        } catch (const std::exception&) {
            // Text without a number and a number out of range both throw and end here; flag still
            // holds the option's name, though i has moved on.
            std::cerr << flag << " needs a whole number\n";
            return 2;
        }
    }
    try {
        gillwick::timeserver::LoopbackTimeServer server(port);
        using Server = gillwick::timeserver::LoopbackTimeServer;
        server.SetReplier([fixed] {
            Server::Reply reply;
            // The optional is tested for presence, not value, so --timestamp 0 answers 0; without
            // the option each call reads the clock afresh.
            reply.body = Server::TimestampBody(fixed ? *fixed : ClockSeconds());
            return reply;
        });
        std::signal(SIGINT, Stop);
        std::signal(SIGTERM, Stop);
        std::cout << "time service on " << server.Address("/now") << " (Ctrl+C ends it)"
                  << std::endl;
        // A signal is noticed within about 100 ms; leaving the block then destroys the server
        // before main returns 0.
        while (stop == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    } catch (const std::runtime_error& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
