// The recording's text: everything a run writes reads back exactly, and a foreign, damaged or
// unfinished file is refused naming the line that is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/recording/FieldText.h"
#include "app/recording/RecordingReader.h"
#include "app/recording/RecordingWriter.h"

namespace lurch::app::recording {
namespace {

using engine::input::InputEvent;
using engine::input::Key;
using engine::input::TouchPhase;
using engine::storage::StoredValue;
using engine::storage::ValueKind;

// Builds a recording that holds values which are easy to lose in text. The two clock variants
// share everything except how frame times are stored, so the round trip can run once for each.
Recording Sample(bool fixedClock) {
    Recording r;
    // The largest unsigned 64-bit value, 2^64 - 1. It would not survive a detour through a signed
    // integer or a double.
    r.seed = 18446744073709551615ull;
    // The space and the percent sign both have to be escaped, so this name is written as
    // content/scenes/a%20scene%25.json.
    r.scene = "content/scenes/a scene%.json";
    r.level = 3;
    r.screen = {1080, 2340};
    // Only one of the two clock fields is filled. The variable clock needs one time per frame, so
    // its four values match the four frames in r.end. 0.1 + 0.2 is 0.30000000000000004 and comes
    // back exactly only when enough digits are written.
    if (fixedClock) r.fixedFrameSeconds = 1.0 / 60.0;
    else r.frameSeconds = {1.0 / 60.0, 0.0173321, 0.0, 0.1 + 0.2};
    // Covers a negative number, a key with spaces, an empty string, and text with a line break, a
    // tab, a percent sign and a two-byte UTF-8 character. Unescaped, the line break would split
    // the entry over two lines.
    r.save = {{"coins", StoredValue{ValueKind::Int, -42, ""}},
              {"name with space", StoredValue{ValueKind::String, 0, "line\nbreak, tab\t, 100% \xc3\xa9"}},
              {"empty", StoredValue{ValueKind::String, 0, ""}}};
    // Entries stay in frame order, because the reader refuses a frame that goes back; several may
    // share a frame. The first touch id needs more than 32 bits, the second is negative, and
    // 1e-40f lies below the smallest normal float, so a writer or reader that flushes such values
    // to zero is caught.
    r.entries = {
        {1, InputEvent::MakeTouch(0x5448554D42, TouchPhase::Began, {100.25f, 1e-40f})},
        {1, InputEvent::MakeTouch(-7, TouchPhase::Moved, {0.1f, -3.5f})},
        {2, ScreenSize{720, 1280}},
        {2, InputEvent::MakeKey(Key::Escape, true)},
        {3, InputEvent::MakeMouseButton(4, false, {1.0f / 3.0f, 2})},
        {3, InputEvent::MakeMouseMotion({5, 6}, {-1, 0.5f})},
        {4, InputEvent::MakeMouseWheel(-0.125f)},
        {4, InputEvent::MakeTouch(3, TouchPhase::Ended, {640, 360})},
    };
    // A tuning value can be text with brackets, commas and semicolons. The last two entries differ
    // only in being unset and being empty.
    r.tuning = {{"man_speed_walk", "1.6"}, {"levels", "[1,1,1,a];[2,1,2,b]"}, {"barriers_20", std::nullopt},
                {"barriers_21", ""}};
    // The last entry belongs to frame 4, so four frames is the smallest count that leaves no entry
    // past the end. The hash starts with a zero digit, which must not be dropped.
    r.end = {4, 0.3343, 0x0123456789abcdefull};
    return r;
}

// Writes a sample, reads it back and compares field by field, so a failure names the field that
// was lost. It then compares the rewritten text as a whole.
TEST(RecordingFormat, EverythingWrittenReadsBackExactly) {
    for (bool fixedClock : {true, false}) {
        SCOPED_TRACE(fixedClock ? "fixed clock" : "variable clock");
        const Recording r = Sample(fixedClock);
        const std::string text = WriteRecording(r);
        ReadResult read = ReadRecording(text);
        // Has to stop the test on failure, since the next line dereferences the recording.
        ASSERT_TRUE(read.Ok()) << read.error << "\n" << text;
        // A reference into read, which therefore has to outlive every use of back.
        const Recording& back = *read.recording;
        EXPECT_EQ(back.seed, r.seed);
        EXPECT_EQ(back.scene, r.scene);
        EXPECT_EQ(back.level, r.level);
        EXPECT_EQ(back.screen, r.screen);
        EXPECT_EQ(back.fixedFrameSeconds, r.fixedFrameSeconds);
        EXPECT_EQ(back.frameSeconds, r.frameSeconds) << "frame times keep every bit";
        EXPECT_EQ(back.save, r.save);
        EXPECT_EQ(back.entries, r.entries) << "positions keep every bit";
        EXPECT_EQ(back.tuning, r.tuning) << "never set and empty stay apart";
        EXPECT_EQ(back.end.frames, r.end.frames);
        EXPECT_EQ(back.end.hash, r.end.hash);
        // Equal text means a recording has one spelling. It also covers what the comparisons above
        // leave out, such as end.seconds.
        EXPECT_EQ(WriteRecording(back), text);
        // Windows line ends and notes a person adds change nothing.
        std::string edited;
        // Turns each line feed into a carriage return and a line feed; other characters are copied
        // as they are.
        for (char c : text) edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // The first "events" in the text is the line that closes the header, as nothing in the
        // sample's header contains that word. The comment and the blank line go in just before it,
        // with plain line feeds, so the edited text mixes both line ends.
        edited.insert(edited.find("events"), "# a note\n\n");
        ReadResult again = ReadRecording(edited);
        ASSERT_TRUE(again.Ok()) << again.error;
        // Notes and line ends are not part of the recording, so writing it again gives the
        // original text.
        EXPECT_EQ(WriteRecording(*again.recording), text);
    }
}

// Fields are separated by single spaces, so an empty field needs a visible mark: a lone percent
// sign. Other special characters become a percent sign and two uppercase hex digits, as a space
// becomes %20.
TEST(RecordingFormat, TextFieldsHaveOneSpellingWithoutSpaces) {
    EXPECT_EQ(EscapeField(""), "%");
    EXPECT_EQ(EscapeField("a b%\n"), "a%20b%25%0A");
    EXPECT_EQ(UnescapeField("a%20b%25%0A"), "a b%\n");
    // Each of these is refused because it is not what EscapeField writes: nothing at all instead
    // of "%", a cut escape, digits that are not hex, an escape for "A" which needs none, lowercase
    // hex, a bare space and a bare control character.
    for (const char* bad : {"", "%4", "%zz", "%41", "%0a", "a b", "\x01"}) EXPECT_FALSE(UnescapeField(bad)) << bad;
}

// One bad file and the message it must get: the start of the error, which gives the line, and a
// fragment found somewhere in it.
struct Damage {
    std::string name;
    std::string text;
    std::string line; // "line N:"
    std::string says;
};

TEST(RecordingFormat, ForeignDamagedAndUnfinishedFilesAreRefusedWithTheirLine) {
    const std::string head = "lurchway-recording 1\nseed 1\nscene s.json\nscreen 1280 720\nclock fixed 0.02\n";
    const std::string varHead = "lurchway-recording 1\nseed 1\nscene s.json\nscreen 1280 720\nclock variable\n";
    // Declares two frames. An entry for frame 3 is therefore past the end, and a variable clock
    // with one frame time is one short.
    const std::string end = "end frames=2 seconds=0.040 hash=0123456789abcdef\n";
    // Many texts have no end line because the reader reports the first wrong line and never gets
    // that far. Something missing is reported where its absence shows: no seed at the "events"
    // line, and no end line at the line after the last one.
    const std::vector<Damage> cases = {
        {"empty file", "", "line 1:", "empty"},
        {"another program's file", "{\"frames\": 3}\n", "line 1:", "not a lurchway recording"},
        {"a later version", "lurchway-recording 2\n", "line 1:", "version 2; this program reads version 1"},
        {"unknown header line", head + "speed 3\nevents\n" + end, "line 6:", "unknown header line"},
        {"header key twice", head + "seed 2\nevents\n" + end, "line 6:", "a second seed"},
        {"no seed", "lurchway-recording 1\nscene s\nscreen 1 1\nclock variable\nevents\n", "line 5:", "no seed"},
        {"bad clock", "lurchway-recording 1\nclock fixed -1\n", "line 2:", "clock"},
        {"save text badly escaped", head + "save text k a%2\n", "line 6:", "not escaped"},
        {"save key twice", head + "save int k 1\nsave int k 2\n", "line 7:", "comes twice"},
        {"double space", head + "events\n1  key A down\n", "line 7:", "single spaces"},
        {"unknown entry", head + "events\n1 jump 3\n" + end, "line 7:", "unknown entry"},
        {"frames go back", head + "events\n2 key A down\n1 key A up\n", "line 8:", "comes after frame 2"},
        {"frame zero", head + "events\n0 key A down\n", "line 7:", "from 1"},
        {"unknown key", head + "events\n1 key Hyper down\n", "line 7:", "key name"},
        {"button out of range", head + "events\n1 button 5 down 1 2\n", "line 7:", "0 to 4"},
        {"not a number", head + "events\n1 touch 1 began 1,5 2\n", "line 7:", "touch needs"},
        {"infinite position", head + "events\n1 motion inf 0 0 0\n", "line 7:", "motion needs"},
        {"frame time with a fixed clock", head + "events\n1 dt 0.02\n", "line 7:", "fixed clock"},
        {"frame time out of turn", varHead + "events\n1 dt 0.02\n3 dt 0.02\n", "line 8:", "frame 2's was due"},
        {"too few frame times", varHead + "events\n1 dt 0.02\n" + end, "line 8:", "the times of 1"},
        {"entries past the end", head + "events\n3 key A down\n" + end, "line 8:", "past the end"},
        {"bad end line", head + "events\nend frames=2 hash=12\n", "line 7:", "the end line is"},
        {"tuning twice", head + "events\ntuning a 1\ntuning a 2\n", "line 8:", "comes twice"},
        {"something after the end", head + "events\n" + end + "1 key A down\n", "line 8:", "follow the end line"},
        {"no end line: the run did not finish", head + "events\n1 key A down\n", "line 8:", "did not finish"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult read = ReadRecording(c.text);
        ASSERT_FALSE(read.Ok());
        EXPECT_EQ(read.error.rfind(c.line, 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    }
    // Cut anywhere short of its last line, a real recording is refused, never half taken.
    const std::string whole = WriteRecording(Sample(false));
    // Cuts fall every seven characters from the empty text onwards and stop before the end line,
    // so no piece contains it. The variable clock is used, so some pieces also end among the frame
    // times.
    for (size_t cut = 0; cut + 1 < whole.rfind("end "); cut += 7) EXPECT_FALSE(ReadRecording(whole.substr(0, cut)).Ok());
}

} // namespace
} // namespace lurch::app::recording
