// tavrelo_soak [--level N] [--first-seed S] [--runs K] [--jobs J] [--aim 1|2]
//
// Plays a level again and again with a restless child: the test player's
// script with bursts of seeded random taps, drags, early releases, double
// taps, pauses, visits to the background, second fingers, two-second stalls,
// lost focus, exit popups answered No and moves aimed at races, at every step
// from the opening to Next, under the checks of every frame. Prints each
// failing seed with the step it stuck at or what the checks found, and the
// steps the random moves came at, the slowest runs and the longest stretch
// of play without a new step, and exits non-zero if any run failed. Runs are
// spread over J worker processes, since a game is one per process. With
// --aim 1 the script plays with a child's aim drawn from each seed; --aim 2 with
// that aim copying the hint hand's drags and rubs.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/soak.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// A worker leaves with _Exit, which skips the leak check that the address
// sanitizer makes at exit; it makes the check itself first.
constexpr int kLeaked = 23;
int leakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    return __lsan_do_recoverable_leak_check() ? kLeaked : 0;
#else
    return 0;
#endif
}

struct Arguments {
    int level = 1;
    unsigned firstSeed = 1;
    int runs = 20;
    int jobs = 4;
    int aim = 0;
};

bool parse(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) return false;
        const long value = std::strtol(argv[++i], nullptr, 10);
        if (name == "--level")
            out.level = int(value);
        else if (name == "--first-seed")
            out.firstSeed = unsigned(value);
        else if (name == "--runs")
            out.runs = int(value);
        else if (name == "--jobs")
            out.jobs = int(value);
        else if (name == "--aim")
            out.aim = int(value);
        else
            return false;
    }
    return out.runs > 0 && out.jobs > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: tavrelo_soak [--level N] [--first-seed S] [--runs K] [--jobs J] [--aim 1|2]\n");
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    const int jobs = std::min(args.jobs, args.runs);

    // Each worker runs every jobs-th seed and writes one line a run to its pipe.
    std::vector<int> pipes;
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) return 2;
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) return 2;
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            testplay::SoakOptions options;
            options.level = args.level;
            options.childAim = args.aim != 0;
            options.copyHints = args.aim == 2;
            for (int r = w; r < args.runs; r += jobs) {
                const unsigned seed = args.firstSeed + unsigned(r);
                const auto runBegan = std::chrono::steady_clock::now();
                const testplay::SoakResult result = testplay::soakRun(seed, options);
                const double runSeconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - runBegan).count();
                for (const std::string& at : result.restlessAt) std::fprintf(out, "at %s\n", at.c_str());
                for (const std::string& failure : result.frameFailures)
                    std::fprintf(out, "check %s\n", failure.c_str());
                for (const std::string& at : result.copiedAt) std::fprintf(out, "copied %s\n", at.c_str());
                for (const std::string& at : result.shortAt) std::fprintf(out, "short %s\n", at.c_str());
                std::fprintf(out, "run %u %d %.1f %.3f %.1f %d %d %d %s\n", seed, result.finished ? 1 : 0,
                             result.gameSeconds, runSeconds, result.longestStall, result.toolsReturned,
                             result.exitPopups, int(result.frameFailures.size()), result.stuckAt.c_str());
                std::fflush(out);
            }
            std::fclose(out);
            std::_Exit(leakCheck());
        }
        close(fds[1]);
        pipes.push_back(fds[0]);
        workers.push_back(pid);
    }

    int passed = 0, failed = 0, checked = 0;
    std::map<std::string, int> restlessAt;  // runs in which random moves came at each step
    // With the hints copied: runs in which a copy moved each step on, and could not do it.
    std::map<std::string, int> copiedAt, shortAt;
    double playSeconds = 0;
    struct Timed {
        double seconds;      // on the clock
        double playSeconds;  // of game time
        unsigned seed;
    };
    std::vector<Timed> slowest;                      // every run, the slowest first once sorted
    std::pair<double, unsigned> longestStall{0, 0};  // game time without a new step, and its seed
    long toolsReturned = 0, exitPopups = 0;
    // One line of a worker's report.
    std::vector<int> reported(static_cast<std::size_t>(jobs), 0);
    const auto take = [&](int w, const std::string& text) {
        if (text.rfind("at ", 0) == 0) {
            ++restlessAt[text.substr(3)];
            return;
        }
        if (text.rfind("copied ", 0) == 0) {
            ++copiedAt[text.substr(7)];
            return;
        }
        if (text.rfind("short ", 0) == 0) {
            ++shortAt[text.substr(6)];
            return;
        }
        if (text.rfind("check ", 0) == 0) {
            std::printf("%s\n", text.substr(6).c_str());
            return;
        }
        unsigned seed = 0;
        int finished = 0;
        double seconds = 0, runSeconds = 0, stall = 0;
        int returned = 0, popups = 0, failures = 0;
        int consumed = 0;
        if (std::sscanf(text.c_str(), "run %u %d %lf %lf %lf %d %d %d %n", &seed, &finished, &seconds,
                        &runSeconds, &stall, &returned, &popups, &failures, &consumed) < 8) {
            return;
        }
        ++reported[std::size_t(w)];
        playSeconds += seconds;
        slowest.push_back({runSeconds, seconds, seed});
        if (stall > longestStall.first) longestStall = {stall, seed};
        toolsReturned += returned;
        exitPopups += popups;
        if (failures > 0) ++checked;
        if (finished && failures == 0) {
            ++passed;
        } else if (finished) {
            ++failed;
            std::printf("seed %u finished, but the checks of every frame failed %d times\n", seed, failures);
        } else {
            ++failed;
            std::printf("seed %u stuck at %s\n", seed, text.c_str() + consumed);
        }
        std::fflush(stdout);
    };
    // The workers' pipes are read as they fill: a worker whose pipe is full
    // waits, so reading them one after another would run them one at a time.
    std::vector<std::string> pending(static_cast<std::size_t>(jobs));
    std::vector<pollfd> open;
    for (int w = 0; w < jobs; ++w) open.push_back({pipes[std::size_t(w)], POLLIN, 0});
    int left = jobs;
    while (left > 0) {
        if (poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return 2;
        }
        for (int w = 0; w < jobs; ++w) {
            pollfd& p = open[std::size_t(w)];
            if (p.fd < 0 || p.revents == 0) continue;
            char chunk[4096];
            const ssize_t n = read(p.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            std::string& text = pending[std::size_t(w)];
            if (n <= 0) {
                if (!text.empty()) take(w, text);
                close(p.fd);
                p.fd = -1;
                --left;
                continue;
            }
            text.append(chunk, std::size_t(n));
            for (std::size_t nl; (nl = text.find('\n')) != std::string::npos;) {
                take(w, text.substr(0, nl));
                text.erase(0, nl + 1);
            }
        }
    }
    for (int w = 0; w < jobs; ++w) {
        // A worker that stopped early crashed in the run after its last report.
        const int expected = (args.runs - w + jobs - 1) / jobs;
        if (reported[std::size_t(w)] < expected)
            std::printf("seed %u crashed\n", args.firstSeed + unsigned(w + reported[std::size_t(w)] * jobs));
    }
    int crashed = 0, leaked = 0;
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == kLeaked) {
            ++leaked;
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++crashed;
        }
    }
    if (leaked > 0) std::printf("%d of %d workers leaked memory (see the reports above)\n", leaked, jobs);
    const int lost = args.runs - passed - failed;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("random moves came at %zu steps:", restlessAt.size());
    for (const auto& [at, runs] : restlessAt) std::printf(" %s (%d)", at.c_str(), runs);
    std::printf("\n");
    if (args.aim == 2) {
        std::printf("a copied hint moved %zu steps on; the hint, copied, could not do %zu:", copiedAt.size(),
                    shortAt.size());
        for (const auto& [at, runs] : shortAt) std::printf(" %s (%d)", at.c_str(), runs);
        std::printf("\n");
    }
    std::printf(
        "level %d: %d of %d runs finished cleanly, %d failed (%d of them by the checks of every frame), %d "
        "lost "
        "to a crash; %.0f s of play in %.1f s\n",
        args.level, passed, args.runs, failed, checked, lost, playSeconds, wall);
    std::sort(slowest.begin(), slowest.end(),
              [](const Timed& a, const Timed& b) { return a.seconds > b.seconds; });
    std::printf("slowest runs:");
    for (std::size_t i = 0; i < slowest.size() && i < 3; ++i)
        std::printf(" seed %u (%.0f s of play in %.2f s)", slowest[i].seed, slowest[i].playSeconds,
                    slowest[i].seconds);
    std::printf("; at most %.0f s of play without a new step (seed %u)\n", longestStall.first,
                longestStall.second);
    std::printf(
        "the level went back a step %ld times (tools let go, digs and refills ending) and %ld exit popups "
        "were answered No\n",
        toolsReturned, exitPopups);
    return (failed == 0 && lost == 0 && crashed == 0 && leaked == 0) ? 0 : 1;
}
