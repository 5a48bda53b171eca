/*
 * Turns the command line into an Options value, or into nothing and a message in *error. Parse
 * first looks for a subcommand, then walks the arguments once, each option taking its own value
 * and moving the index past it. Combinations are judged only after the walk, because options may
 * come in any order.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <limits>

// Nothing ties this text to Parse, so a new option has to be added in both. The options of the
// subcommands stand here too, but apart from the folder ones they are not interpreted below, only
// passed on.
const char* Options::usage =
    "usage:\n"
    "  molar [--headless] [--seconds S | --frames N] [--seed N] [--data-dir DIR] [--trace FILE]\n"
    "        [--scenario FILE] [--screenshot FILE --at SECONDS]... [--review] [--channel NAME] [--debug]\n"
    "        [--content-dir DIR] [--autoplay [--human] [--stages N] [--print-pointer]] [--verbose]\n"
    "  molar prefs list | get KEY | set KEY VALUE [--string] | delete KEY   [--data-dir DIR]\n"
    "  molar content check | funnel   [--content-dir DIR]\n"
    "  molar balance [--list NAME | --all] [--seeds N] [--jobs N] [--out DIR]   [--content-dir DIR]\n";

namespace {

// Succeeds only if the whole text is one number that fits T: "12x" stops at the x and fails, as do
// an empty text and a value out of range. The floating-point form accepts "inf" and "nan", so
// callers must test with isfinite.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string* error) {
    Options options;
    auto fail = [error](std::string message) -> std::optional<Options> {
        *error = std::move(message);
        return std::nullopt;
    };
    size_t i = 0;
    // A subcommand counts only as the very first word. In "--headless prefs", the second word ends
    // up as an unknown option.
    if (!args.empty() && (args[0] == "prefs" || args[0] == "content")) {
        options.command = args[0] == "prefs" ? Command::Prefs : Command::Content;
        i = 1;
    }
    if (!args.empty() && args[0] == "balance") {
        options.command = Command::Balance;
        i = 1;
    }
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A missing value must not swallow the next option: "--data-dir --headless" is an error, not a
        // folder named "--headless".
        auto value = [&](const char* name) -> const std::string* {
            // Only a double dash marks an option, so "--seconds -5" does take -5 as its value and
            // is then refused by the range check.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return nullptr;
            (void)name;
            // Moves the loop's index onto the value, so the loop does not meet it again as an
            // option. The pointer leads into `args`, which stays unchanged during the parse.
            return &args[++i];
        };
        const bool subcommand = options.command != Command::Play;
        // Tested before the subcommand branch because subcommands take folder options as well.
        // --trace and --scenario also get through here and are refused for them after the loop.
        if (arg == "--data-dir" || arg == "--content-dir" || arg == "--trace" || arg == "--scenario") {
            const std::string* v = value(arg.c_str());
            if (v == nullptr || v->empty()) return fail(arg + " needs a value");
            std::string& target = arg == "--data-dir"      ? options.dataDir
                                  : arg == "--content-dir" ? options.contentDir
                                  : arg == "--trace"       ? options.tracePath
                                                           : options.scenarioPath;
            target = *v;
        } else if (subcommand) {
            // Kept in order and unjudged: "balance --seeds 5" leaves "--seeds" and "5" for the
            // command to read.
            options.commandArgs.push_back(arg);
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--review") {
            options.review = true;
        } else if (arg == "--debug") {
            options.debug = true;
        } else if (arg == "--channel") {
            const std::string* v = value("--channel");
            if (v == nullptr || v->empty()) return fail("--channel needs a channel name");
            options.channel = *v;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--human") {
            options.human = true;
        } else if (arg == "--print-pointer") {
            options.printPointer = true;
        } else if (arg == "--stages") {
            const std::string* v = value("--stages");
            int stages = 0;
            if (v == nullptr || !ParseNumber(*v, stages) || stages < 1 || stages > maxStages)
                return fail("--stages needs a whole number from 1 to " + std::to_string(maxStages));
            options.stages = stages;
        } else if (arg == "--help" || arg == "-h") {
            // From here on the command is no longer Play, so later arguments go to commandArgs:
            // "--help --bogus" does not fail as an unknown option.
            options.command = Command::Help;
        } else if (arg == "--seconds") {
            const std::string* v = value("--seconds");
            double seconds = 0;
            // isfinite is needed for NaN, which is neither below 0 nor above the maximum and would
            // pass both comparisons.
            if (v == nullptr || !ParseNumber(*v, seconds) || !std::isfinite(seconds) || seconds < 0 ||
                seconds > maxSeconds) {
                return fail("--seconds needs a number of seconds from 0 to " + std::to_string(maxSeconds));
            }
            options.seconds = seconds;
        } else if (arg == "--frames") {
            const std::string* v = value("--frames");
            long long frames = 0;
            if (v == nullptr || !ParseNumber(*v, frames) || frames < 0 || frames > maxFrames)
                return fail("--frames needs a whole number from 0 to " + std::to_string(maxFrames));
            options.frames = frames;
        } else if (arg == "--screenshot") {
            const std::string* file = value("--screenshot");
            double at = 0;
            // --at must follow the file directly, which ties each time to its own picture when the
            // option is repeated.
            if (file == nullptr || file->empty() || i + 1 >= args.size() || args[i + 1] != "--at") {
                return fail("--screenshot FILE needs --at SECONDS after it");
            }
            // Steps onto "--at" so that value() reads what follows it. In "--screenshot a.png --at
            // 2.5" the index goes from 0 to 1 for the file, to 2 here and to 3 for the time.
            ++i;
            const std::string* seconds = value("--at");
            if (seconds == nullptr || !ParseNumber(*seconds, at) || !std::isfinite(at) || at < 0 ||
                at > maxSeconds) {
                return fail("--at needs a game time in seconds from 0 to " + std::to_string(maxSeconds));
            }
            options.screenshots.push_back({*file, at});
        } else if (arg == "--seed") {
            const std::string* v = value("--seed");
            uint32_t seed = 0;
            // Parsing into an unsigned 32-bit number does the range check: a minus sign or
            // 4294967296 makes it fail.
            if (v == nullptr || !ParseNumber(*v, seed))
                return fail("--seed needs a whole number from 0 to 4294967295");
            options.seed = seed;
        } else {
            return fail("unknown option: " + arg);
        }
    }
    // GameSession::frameLimit would take the frames and ignore the seconds, so giving both is
    // refused instead.
    if (options.seconds && options.frames) return fail("give --seconds or --frames, not both");
    if (options.headless && !options.screenshots.empty())
        return fail("screenshots need the window: drop --headless");
    if (options.human && !options.autoplay) return fail("--human is a way for the bot to play: add --autoplay");
    if (options.stages && !options.autoplay)
        return fail("--stages counts the stages the bot plays: add --autoplay");
    if (options.printPointer && (!options.autoplay || options.headless)) {
        return fail("--print-pointer is for the bot in the window: add --autoplay, drop --headless");
    }
    // FeedInput would otherwise let the bot and the scenario both act in the same frame.
    if (options.autoplay && !options.scenarioPath.empty()) {
        return fail("--autoplay and --scenario both move the pointer: give one of them");
    }
    if (options.command != Command::Play && (!options.tracePath.empty() || !options.scenarioPath.empty())) {
        return fail("--trace and --scenario are for playing");
    }
    return options;
}
