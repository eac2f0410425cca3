/*
 * Turns a Recording into the line text that ReadRecording takes. The header, the frame lines and
 * the trailer come from separate functions that return whole lines, newline included, so their
 * results can be joined in that order; WriteRecording does so for a finished Recording. Free text
 * goes through EscapeField, because a space separates fields.
 */
#include "app/recording/RecordingWriter.h"

#include "app/recording/FieldText.h"

namespace lurch::app::recording {
namespace {

using engine::input::InputEvent;
using engine::input::TouchPhase;

std::string Point(engine::core::Vec2 p) { return FormatNumber(p.x) + " " + FormatNumber(p.y); }

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Stationary: break;
    }
    return "stationary"; // the input never takes one, so none is recorded
}

std::string EventText(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Key:
        return "key " + std::string(engine::input::KeyName(e.key)) + (e.down ? " down" : " up");
    case InputEvent::Kind::MouseButton:
        return "button " + std::to_string(e.button) + (e.down ? " down " : " up ") + Point(e.position);
    case InputEvent::Kind::MouseMotion: return "motion " + Point(e.position) + " " + Point(e.delta);
    case InputEvent::Kind::MouseWheel: return "wheel " + FormatNumber(e.amount);
    case InputEvent::Kind::Touch:
        return "touch " + std::to_string(e.fingerId) + " " + PhaseName(e.phase) + " " + Point(e.position);
    }
    // Reached only by a kind outside the cases above, so that the function still returns a string
    // then.
    return "";
}

std::string Screen(ScreenSize s) { return "screen " + std::to_string(s.width) + " " + std::to_string(s.height); }

} // namespace

// The keys' order is fixed here, though the reader takes them in any order up to "events". Level
// is left out when unset, as the reader does not require it.
std::string HeaderText(const Recording& r) {
    std::string out = std::string(MAGIC) + " " + std::to_string(FORMAT_VERSION) + "\n";
    out += "seed " + std::to_string(r.seed) + "\n";
    out += "scene " + EscapeField(r.scene) + "\n";
    if (r.level) out += "level " + std::to_string(*r.level) + "\n";
    out += Screen(r.screen) + "\n";
    out += r.fixedFrameSeconds ? "clock fixed " + FormatNumber(*r.fixedFrameSeconds) + "\n" : "clock variable\n";
    for (const auto& [key, value] : r.save) {
        if (value.kind == engine::storage::ValueKind::Int)
            out += "save int " + EscapeField(key) + " " + std::to_string(value.integer) + "\n";
        else
            out += "save text " + EscapeField(key) + " " + EscapeField(value.text) + "\n";
    }
    out += "events\n";
    return out;
}

std::string FrameTimeLine(std::uint64_t frame, double seconds) {
    return std::to_string(frame) + " dt " + FormatNumber(seconds) + "\n";
}

std::string EntryLine(const FrameEntry& entry) {
    const std::string what = std::holds_alternative<ScreenSize>(entry.what)
                                 ? Screen(std::get<ScreenSize>(entry.what))
                                 : EventText(std::get<InputEvent>(entry.what));
    return std::to_string(entry.frame) + " " + what + "\n";
}

std::string TrailerText(const std::vector<TuningValue>& tuning, const ClosingLine& end) {
    std::string out;
    // A name alone marks a value that was never set. Names go out unescaped, as the reader takes
    // only a-z, 0-9 and _ in them.
    for (const TuningValue& t : tuning) out += "tuning " + t.name + (t.value ? " " + EscapeField(*t.value) : "") + "\n";
    out += "end " + end.Text() + "\n";
    return out;
}

std::string WriteRecording(const Recording& r) {
    std::string out = HeaderText(r);
    size_t next = 0;
    // Zero for a fixed clock, so that no dt line is written: the reader refuses them there. The
    // entries are then all written by the last loop.
    const std::uint64_t timedFrames = r.fixedFrameSeconds ? 0 : r.frameSeconds.size();
    for (std::uint64_t frame = 1; frame <= timedFrames; ++frame) {
        out += FrameTimeLine(frame, r.frameSeconds[frame - 1]);
        // Merges by frame: with three frame times and entries at frames 1, 1 and 3, the lines are
        // dt 1, both entries, dt 2, dt 3 and the last entry, so frame numbers do not go back. This
        // relies on the entries being sorted.
        for (; next < r.entries.size() && r.entries[next].frame <= frame; ++next) out += EntryLine(r.entries[next]);
    }
    for (; next < r.entries.size(); ++next) out += EntryLine(r.entries[next]);
    out += TrailerText(r.tuning, r.end);
    return out;
}

} // namespace lurch::app::recording
