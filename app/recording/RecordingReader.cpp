/*
 * Turns a recording's text into a Recording, or into one error that names the first bad line. Read
 * cuts the text into lines, and Line hands each to the handler for the current part: magic line,
 * header, body, then done. Handlers return true to go on, or store a message through Fail and
 * return false, which ends the reading at once. Limits and order are checked as lines arrive, so a
 * replay can rely on entries sorted by frame and, with a variable clock, on one time for each
 * frame. ReadRecordingFile adds the checks on the file itself.
 */
#include "app/recording/RecordingReader.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "app/recording/FieldText.h"

namespace lurch::app::recording {
namespace {

using engine::input::InputEvent;
using engine::input::TouchPhase;
using Tokens = std::vector<std::string_view>;

constexpr int MAX_SCREEN_SIDE = 65535;
constexpr size_t MAX_TUNING_NAME = 64;
constexpr size_t MAX_QUOTED = 40;

// Adjacent spaces, or one at either end, give empty tokens: "a  b" becomes a, an empty token and
// b. Line relies on that to refuse them. At least one token comes back, even for an empty line, so
// t[0] can be read without a size check.
Tokens Split(std::string_view line) {
    Tokens out;
    for (size_t start = 0;;) {
        const size_t space = line.find(' ', start);
        out.push_back(line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) return out;
        start = space + 1;
    }
}

// For messages: a foreign file may hold anything.
std::string Quote(std::string_view text) {
    // The cut comes before the escaping, so the limit of 40 counts raw characters and no escape
    // sequence is split; the quoted result can be longer.
    std::string escaped = EscapeField(text.substr(0, MAX_QUOTED));
    return "\"" + escaped + (text.size() > MAX_QUOTED ? "...\"" : "\"");
}

// The writer puts tuning names into the text unescaped, so a name has to be free of spaces and
// other characters that would upset the split.
bool TuningName(std::string_view name) {
    return !name.empty() && name.size() <= MAX_TUNING_NAME &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string_view::npos;
}

std::optional<int> ScreenSide(std::string_view text) {
    std::optional<std::uint64_t> value = ParseUnsigned(text);
    // The range is checked while the value is still 64 bits wide, so the cast to int loses
    // nothing.
    if (!value || *value < 1 || *value > MAX_SCREEN_SIDE) return std::nullopt;
    return int(*value);
}

std::optional<bool> DownOrUp(std::string_view text) {
    if (text == "down") return true;
    if (text == "up") return false;
    return std::nullopt;
}

std::optional<TouchPhase> Phase(std::string_view text) {
    if (text == "began") return TouchPhase::Began;
    if (text == "moved") return TouchPhase::Moved;
    if (text == "ended") return TouchPhase::Ended;
    return std::nullopt;
}

std::optional<engine::core::Vec2> Point(std::string_view x, std::string_view y) {
    std::optional<float> px = ParseFloat(x), py = ParseFloat(y);
    if (!px || !py) return std::nullopt;
    return engine::core::Vec2(*px, *py);
}

// Takes exactly the form ClosingLine::Text writes: lower case, padded to 16 digits. Sixteen digits
// of 4 bits fill 64, so the sum cannot overflow; "00000000000000ff" ends as 15 * 16 + 15 = 255.
std::optional<std::uint64_t> Hash(std::string_view text) {
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) value = value * 16 + std::uint64_t(c <= '9' ? c - '0' : c - 'a' + 10);
    return value;
}

// After("frames=120", "frames=") gives "120". A token that is just the prefix gives an empty view,
// not nullopt, and is left for the number parser to judge.
std::optional<std::string_view> After(std::string_view token, std::string_view prefix) {
    if (token.substr(0, prefix.size()) != prefix) return std::nullopt;
    return token.substr(prefix.size());
}

// Good for one text: the part, line count and collected recording are not reset, and Read moves
// the recording out at the end. ReadRecording makes a new one for each call.
class Reader {
public:
    ReadResult Read(std::string_view text);

private:
    // Parts are passed in this order and none is returned to: the magic line opens the header,
    // "events" the body, and the end line leads to Done.
    enum class Part { Magic, Header, Body, Done };

    bool Line(std::string_view line);
    bool Magic(const Tokens& t);
    bool Header(const Tokens& t);
    bool Save(const Tokens& t);
    bool EndOfHeader();
    bool Body(const Tokens& t);
    bool Entry(std::uint64_t frame, const Tokens& t);
    bool Event(std::uint64_t frame, const Tokens& t);
    bool Tuning(const Tokens& t);
    bool End(const Tokens& t);
    bool Fail(const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    }

    Part part = Part::Magic;
    Recording r;
    size_t lineNumber = 0;
    std::string error;
    std::set<std::string, std::less<>> seen; // header keys and tuning names
    std::uint64_t lastFrame = 0;
};

ReadResult Reader::Read(std::string_view text) {
    for (size_t start = 0; start < text.size();) {
        const size_t newline = text.find('\n', start);
        std::string_view line = text.substr(start, newline == std::string_view::npos ? std::string_view::npos
                                                                                      : newline - start);
        // A newline at the very end brings start to text.size(), so it does not produce one more
        // empty line.
        start = newline == std::string_view::npos ? text.size() : newline + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        if (!Line(line)) return {std::nullopt, error};
    }
    // Still at Magic means no line was read: a first line either moves the part on or has failed
    // already.
    if (part == Part::Magic) return {std::nullopt, "line 1: the file is empty; it is not a lurchway recording"};
    if (part != Part::Done) {
        // Points the message at the line after the last, where the end line was due.
        ++lineNumber;
        Fail("the recording stops before its end line (the run did not finish, or the file was cut short)");
        return {std::nullopt, error};
    }
    return {std::move(r), {}};
}

bool Reader::Line(std::string_view line) {
    // Comes before the skipping of blank and # lines, so the magic has to be on the very first
    // line.
    if (part == Part::Magic) return Magic(Split(line));
    if (line.empty() || line.front() == '#') return true;
    const Tokens t = Split(line);
    for (std::string_view token : t)
        if (token.empty()) return Fail("fields are separated by single spaces, with none at either end");
    switch (part) {
    case Part::Header: return Header(t);
    case Part::Body: return Body(t);
    default: return Fail("nothing may follow the end line, found " + Quote(line));
    }
}

bool Reader::Magic(const Tokens& t) {
    const std::string expected = std::string(MAGIC) + " " + std::to_string(FORMAT_VERSION);
    if (t.size() != 2 || t[0] != MAGIC)
        return Fail("not a lurchway recording (its first line should be \"" + expected + "\")");
    // Parsed before it is compared, so that a text that is no number and a version this program
    // does not read get different messages.
    std::optional<std::uint64_t> version = ParseUnsigned(t[1]);
    if (!version) return Fail("the format version " + Quote(t[1]) + " is not a whole number");
    if (*version != std::uint64_t(FORMAT_VERSION))
        return Fail("recording format version " + std::to_string(*version) + "; this program reads version " +
                    std::to_string(FORMAT_VERSION));
    part = Part::Header;
    return true;
}

bool Reader::Header(const Tokens& t) {
    const std::string_view key = t[0];
    if (key == "events") return t.size() == 1 ? EndOfHeader() : Fail("\"events\" stands alone on its line");
    // Save lines may repeat, so they go round the seen check below; Save looks for duplicate keys
    // itself.
    if (key == "save") return Save(t);
    if (key != "seed" && key != "scene" && key != "level" && key != "screen" && key != "clock")
        return Fail("unknown header line " + Quote(key) + " (seed, scene, level, screen, clock, save or events)");
    if (!seen.insert(std::string(key)).second) return Fail("a second " + std::string(key) + " line");
    if (key == "seed") {
        std::optional<std::uint64_t> seed = t.size() == 2 ? ParseUnsigned(t[1]) : std::nullopt;
        if (!seed) return Fail("seed needs one whole number");
        r.seed = *seed;
    } else if (key == "scene") {
        std::optional<std::string> scene = t.size() == 2 ? UnescapeField(t[1]) : std::nullopt;
        if (!scene || scene->empty()) return Fail("scene needs one path, escaped as the format says");
        r.scene = std::move(*scene);
    } else if (key == "level") {
        std::optional<std::uint64_t> level = t.size() == 2 ? ParseUnsigned(t[1]) : std::nullopt;
        // Bounded by INT32_MAX before the narrowing cast to the 32 bits that Recording keeps.
        if (!level || *level < 1 || *level > std::uint64_t(INT32_MAX)) return Fail("level needs a level id (1 or more)");
        r.level = std::int32_t(*level);
    } else if (key == "screen") {
        std::optional<int> w = t.size() == 3 ? ScreenSide(t[1]) : std::nullopt;
        std::optional<int> h = t.size() == 3 ? ScreenSide(t[2]) : std::nullopt;
        if (!w || !h) return Fail("screen needs a width and a height in pixels (1 to 65535)");
        r.screen = {*w, *h};
    } else if (t.size() == 2 && t[1] == "variable") {
        r.fixedFrameSeconds.reset();
    } else {
        std::optional<double> dt = t.size() == 3 && t[1] == "fixed" ? ParseDouble(t[2]) : std::nullopt;
        // Written as !(dt > 0) so that a NaN, which is not greater than anything, would be refused
        // along with 0 and negatives.
        if (!dt || !(*dt > 0)) return Fail("clock is \"variable\" or \"fixed\" with a positive frame time in seconds");
        r.fixedFrameSeconds = *dt;
    }
    return true;
}

bool Reader::Save(const Tokens& t) {
    if (t.size() != 4 || (t[1] != "int" && t[1] != "text"))
        return Fail("save needs int or text, a key and a value");
    std::optional<std::string> key = UnescapeField(t[2]);
    if (!key) return Fail("the save key " + Quote(t[2]) + " is not escaped as the format says");
    engine::storage::StoredValue value;
    if (t[1] == "int") {
        std::optional<std::int64_t> number = ParseSigned(t[3]);
        if (!number) return Fail("the saved int " + Quote(t[3]) + " is not a whole number");
        value.integer = *number;
    } else {
        std::optional<std::string> text = UnescapeField(t[3]);
        if (!text) return Fail("the saved text " + Quote(t[3]) + " is not escaped as the format says");
        value.kind = engine::storage::ValueKind::String;
        value.text = std::move(*text);
    }
    // emplace leaves the map alone when the key is there already and says so in second; the key is
    // passed as a copy, so the message can still quote it.
    if (!r.save.emplace(*key, std::move(value)).second) return Fail("the save key " + Quote(*key) + " comes twice");
    return true;
}

bool Reader::EndOfHeader() {
    // Asks the seen set, not the fields: a variable clock leaves fixedFrameSeconds as empty as no
    // clock line would. Level may be missing.
    for (const char* required : {"seed", "scene", "screen", "clock"})
        if (!seen.count(required)) return Fail(std::string("the header has no ") + required + " line");
    // The set is used again for tuning names, where a value called "seed" must not clash with the
    // header's key.
    seen.clear();
    part = Part::Body;
    return true;
}

bool Reader::Body(const Tokens& t) {
    if (t[0] == "tuning") return Tuning(t);
    if (t[0] == "end") return End(t);
    std::optional<std::uint64_t> frame = ParseUnsigned(t[0]);
    if (!frame) return Fail("expected a frame number, \"tuning\" or \"end\", found " + Quote(t[0]));
    if (*frame < 1) return Fail("frames are counted from 1");
    // Equal numbers pass, as a frame can have several entries; going back does not.
    // InputReplayer::FeedFrame stops at the first entry that lies ahead, so an entry out of order
    // would be fed late.
    if (*frame < lastFrame)
        return Fail("frame " + std::to_string(*frame) + " comes after frame " + std::to_string(lastFrame));
    lastFrame = *frame;
    if (t.size() < 2) return Fail("frame " + std::to_string(*frame) + " has nothing after its number");
    return Entry(*frame, t);
}

bool Reader::Entry(std::uint64_t frame, const Tokens& t) {
    const std::string_view what = t[1];
    if (what == "dt") {
        if (r.fixedFrameSeconds) return Fail("a frame time in a recording with a fixed clock");
        // Times are stored by position, frame 1 at index 0, so they must come without a gap or a
        // repeat: after three of them only frame 4's is taken.
        if (frame != r.frameSeconds.size() + 1)
            return Fail("the frame time of frame " + std::to_string(frame) + " where frame " +
                        std::to_string(r.frameSeconds.size() + 1) + "'s was due");
        std::optional<double> dt = t.size() == 3 ? ParseDouble(t[2]) : std::nullopt;
        if (!dt || *dt < 0) return Fail("dt needs a frame time in seconds (0 or more)");
        r.frameSeconds.push_back(*dt);
        return true;
    }
    if (what == "screen") {
        std::optional<int> w = t.size() == 4 ? ScreenSide(t[2]) : std::nullopt;
        std::optional<int> h = t.size() == 4 ? ScreenSide(t[3]) : std::nullopt;
        if (!w || !h) return Fail("screen needs a width and a height in pixels (1 to 65535)");
        r.entries.push_back({frame, ScreenSize{*w, *h}});
        return true;
    }
    return Event(frame, t);
}

bool Reader::Event(std::uint64_t frame, const Tokens& t) {
    const std::string_view what = t[1];
    std::optional<InputEvent> event;
    if (what == "key") {
        // A wrong number of fields yields Key::None or an empty optional, so the one test below
        // covers both the count and the values. The other kinds of event work in the same way.
        const engine::input::Key key = t.size() == 4 ? engine::input::KeyFromName(t[2]) : engine::input::Key::None;
        std::optional<bool> down = t.size() == 4 ? DownOrUp(t[3]) : std::nullopt;
        if (key == engine::input::Key::None || !down) return Fail("key needs a key name and down or up");
        event = InputEvent::MakeKey(key, *down);
    } else if (what == "button") {
        std::optional<std::uint64_t> button = t.size() == 6 ? ParseUnsigned(t[2]) : std::nullopt;
        std::optional<bool> down = t.size() == 6 ? DownOrUp(t[3]) : std::nullopt;
        std::optional<engine::core::Vec2> at = t.size() == 6 ? Point(t[4], t[5]) : std::nullopt;
        if (!button || *button > 4 || !down || !at) return Fail("button needs a button (0 to 4), down or up, and x y");
        event = InputEvent::MakeMouseButton(int(*button), *down, *at);
    } else if (what == "motion") {
        std::optional<engine::core::Vec2> at = t.size() == 6 ? Point(t[2], t[3]) : std::nullopt;
        std::optional<engine::core::Vec2> by = t.size() == 6 ? Point(t[4], t[5]) : std::nullopt;
        if (!at || !by) return Fail("motion needs x y and the reported motion dx dy");
        event = InputEvent::MakeMouseMotion(*at, *by);
    } else if (what == "wheel") {
        std::optional<float> notches = t.size() == 3 ? ParseFloat(t[2]) : std::nullopt;
        if (!notches) return Fail("wheel needs a number of notches");
        event = InputEvent::MakeMouseWheel(*notches);
    } else if (what == "touch") {
        std::optional<std::int64_t> finger = t.size() == 6 ? ParseSigned(t[2]) : std::nullopt;
        std::optional<TouchPhase> phase = t.size() == 6 ? Phase(t[3]) : std::nullopt;
        std::optional<engine::core::Vec2> at = t.size() == 6 ? Point(t[4], t[5]) : std::nullopt;
        if (!finger || !phase || !at) return Fail("touch needs a finger id, began, moved or ended, and x y");
        event = InputEvent::MakeTouch(*finger, *phase, *at);
    } else {
        return Fail("unknown entry " + Quote(what) + " (dt, screen, key, button, motion, wheel or touch)");
    }
    r.entries.push_back({frame, *event});
    return true;
}

bool Reader::Tuning(const Tokens& t) {
    if ((t.size() != 2 && t.size() != 3) || !TuningName(t[1]))
        return Fail("tuning needs a value's name (a-z, 0-9, _) and, unless it was never set, its value");
    if (!seen.insert(std::string(t[1])).second) return Fail("the tuning value " + std::string(t[1]) + " comes twice");
    TuningValue value{std::string(t[1]), std::nullopt};
    // Without a third field the value stays nullopt, which records that it was never set.
    if (t.size() == 3) {
        value.value = UnescapeField(t[2]);
        if (!value.value) return Fail("the tuning value of " + value.name + " is not escaped as the format says");
    }
    r.tuning.push_back(std::move(value));
    return true;
}

bool Reader::End(const Tokens& t) {
    const char* form = "the end line is \"end frames=<n> seconds=<s> hash=<16 hex digits>\"";
    if (t.size() != 4) return Fail(form);
    const std::optional<std::string_view> frames = After(t[1], "frames="), seconds = After(t[2], "seconds="),
                                          hash = After(t[3], "hash=");
    if (!frames || !seconds || !hash) return Fail(form);
    // UINT64_MAX and -1 stand for a field that did not parse, to let one test below refuse them
    // all with the same message. A frame count of exactly UINT64_MAX is refused with them.
    const std::uint64_t n = ParseUnsigned(*frames).value_or(UINT64_MAX);
    const double s = ParseDouble(*seconds).value_or(-1);
    const std::optional<std::uint64_t> h = Hash(*hash);
    if (n == UINT64_MAX || s < 0 || !h) return Fail(form);
    // Entries on the last frame itself are accepted, those beyond are not: with frames=120, frame
    // 120 passes and 121 is refused.
    if (lastFrame > n)
        return Fail("the entries go on to frame " + std::to_string(lastFrame) + ", past the end at frame " +
                    std::to_string(n));
    // A variable clock needs one dt line per frame, so 120 frames with 119 times are refused. A
    // fixed clock has none and skips this.
    if (!r.fixedFrameSeconds && r.frameSeconds.size() != n)
        return Fail("the run had " + std::to_string(n) + " frames but the recording has the times of " +
                    std::to_string(r.frameSeconds.size()));
    r.end = {n, s, *h};
    part = Part::Done;
    return true;
}

} // namespace

ReadResult ReadRecording(std::string_view text) { return Reader().Read(text); }

ReadResult ReadRecordingFile(const std::filesystem::path& file) {
    const std::string name = "recording " + file.string();
    // A failed query is not reported here: both calls take the error code instead of throwing, and
    // the open below then gives the reason, such as a missing file.
    std::error_code statError;
    if (std::filesystem::is_directory(file, statError)) return {std::nullopt, name + " is a directory"};
    const std::uintmax_t size = std::filesystem::file_size(file, statError);
    if (!statError && size > MAX_RECORDING_BYTES)
        return {std::nullopt, name + ": " + std::to_string(size) + " bytes is too large for a recording"};
    // Cleared so that the message cannot show an error left by an earlier call; if the open sets
    // none, the text falls back to "open failed".
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, name + " cannot be read: " + (errno ? std::strerror(errno) : "open failed")};
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) { // the stream reports a failed read by throwing
        return {std::nullopt, name + " cannot be read to its end: " + e.what()};
    }
    ReadResult result = ReadRecording(text);
    if (!result.Ok()) result.error = name + ", " + result.error;
    return result;
}

} // namespace lurch::app::recording
