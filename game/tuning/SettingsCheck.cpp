/*
 * Runs the tuning start-up outside the game and prints its results as text. Run reads all inputs
 * first, cuts the scene down to its tuning objects, loads any remote answer, builds the objects,
 * swaps in the file's table and plays one frame. ParseTable skips the scene and writes one text
 * through the reflected setter. Both work on class-wide state, so they reset it before the run and
 * again once a run has got as far as its report, and must not overlap with another user of those
 * values.
 */
#include "game/tuning/SettingsCheck.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/RemoteSettingsFetcher.h"
#include "engine/services/RemoteSettingsPayload.h"
#include "game/tuning/OfflineRemoteSettings.h"
#include "game/tuning/RemoteAnswerCheck.h"
#include "game/tuning/RemoteSettingsBinder.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/tuning/TuningFailure.h"
#include "game/tuning/TuningTypes.h"

namespace lurch::game::tuning {
namespace core = engine::core;
namespace services = engine::services;
using core::Format;

namespace {

// False means the text could not be read. An empty file still passes: inserting an empty buffer
// marks the string stream as failed, not the input stream, and only the input's bad bit is tested
// at the end.
bool ReadText(const std::filesystem::path& file, std::string& text) {
    // A directory opens as a stream that reads nothing, which would pass for an empty file.
    std::error_code ec;
    // The error_code overload does not throw; a missing path yields false here and is caught when
    // the open fails.
    if (std::filesystem::is_directory(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

// These overloads let the printing macro treat each value type alike. An absent text prints as
// (absent), while an empty one prints nothing after the equals sign.
std::string Shown(float v) { return FormatInvariantFloat(v); }
std::string Shown(int v) { return std::to_string(v); }
std::string Shown(bool v) { return v ? "true" : "false"; }
std::string Shown(const Text& v) { return v ? *v : "(absent)"; }

// Numbers go through to_string and to_chars, never a stream: the report reads the same under
// every locale.
std::string Join(std::initializer_list<std::int32_t> fields) {
    // The comma depends on out being non-empty, which holds after the first number: 3, 0 and 12
    // give "3,0,12".
    std::string out;
    for (std::int32_t f : fields) out += (out.empty() ? "" : ",") + std::to_string(f);
    return out;
}

std::string Fields(const Level& l) { return Join({l.Id, l.Bottle, l.Location, l.Sprite}); }
std::string Fields(const LevelDifficulty& d) {
    return Join({d.man_walk_turn_min, d.man_walk_turn_max, d.man_run_turn_min, d.man_run_turn_max});
}
std::string Fields(const SwerveRestore& s) { return Shown(s.swerveTime) + "," + Shown(s.restoreTime); }
// The id comes first and its levels follow in stored order, so Id 7 with Levels 1 and 2 prints as
// "7,1,2".
std::string Fields(const Barrier& b) {
    std::string out = std::to_string(b.Id);
    for (std::int32_t level : b.Levels) out += "," + std::to_string(level);
    return out;
}
std::string Fields(float delay) { return Shown(delay); }

// A null list prints name=(absent) and an empty one name.count=0, which keeps "never parsed" apart
// from "parsed to nothing". Indexes start at 0, whereas the parse messages count entries from 1.
template <class T> void PrintList(std::ostream& out, const char* name, const std::shared_ptr<std::vector<T>>& list) {
    if (!list) {
        out << name << "=(absent)\n";
        return;
    }
    out << name << ".count=" << std::to_string(list->size()) << "\n";
    for (size_t i = 0; i < list->size(); ++i)
        out << name << "[" << std::to_string(i) << "]=" << Fields((*list)[i]) << "\n";
}

// Types are matched by the address of their descriptor, so a component of a derived type does not
// count. A hit anywhere below an object, or in its template, makes the answer true for that
// object, and Run then keeps the whole top-level object.
bool HasTuningComponent(const core::ObjectData& object) {
    for (const core::ComponentData& c : object.components)
        if (c.type == &RemoteSettingsValues::StaticType() || c.type == &OfflineRemoteSettings::StaticType() ||
            c.type == &RemoteSettingsBinder::StaticType())
            return true;
    for (const core::ObjectData& child : object.children)
        if (HasTuningComponent(child)) return true;
    // The game's scenes take the tuning object from a template.
    return object.templateAsset && HasTuningComponent(object.templateAsset->Root());
}

// Listeners of the tuning objects that reach the rest of the game (the race controller, the
// menu) have nothing to call here; they are left out of the copy.
void DropOutsideListeners(core::Value& fields, const std::vector<std::string>& kept) {
    // Component fields are searched one level deep, looking only at members that are lists.
    if (!fields.IsMap()) return;
    for (auto& [member, value] : fields.Members()) {
        if (!value.IsList()) continue;
        std::erase_if(value.Items(), [&](const core::Value& item) {
            const core::Value* target = item.Find("target");
            // Only an item with both a target and a method counts as a listener. This spares the
            // binder's bindings, whose keys are m_Target and m_FieldPath; a target that is not a
            // string is left alone too.
            if (!target || !item.Find("method") || !target->IsString()) return false;
            const std::string& path = target->AsString();
            // Paths that do not start at the scene root cannot be matched against top-level names,
            // so they stay.
            if (path.empty() || path.front() != '/') return false;
            std::string top = path.substr(1, path.find('/', 1) - 1);
            return std::find(kept.begin(), kept.end(), top) == kept.end();
        });
    }
}

// Children are filtered against the same top-level names, because the comparison uses the first
// part of the path and not the name of the child.
void DropOutsideListeners(core::ObjectData& object, const std::vector<std::string>& kept) {
    for (core::ComponentData& c : object.components) DropOutsideListeners(c.fields, kept);
    for (core::ObjectData& child : object.children) DropOutsideListeners(child, kept);
}

// Prints records of every level in the order they were captured.
void PrintLog(std::ostream& out, const core::LogCapture& capture) {
    for (const core::LogRecord& record : capture.Records())
        out << "log." << core::LogLevelName(record.level) << "=" << record.message << "\n";
}

// What the designers must act on, where they look for it.
void PrintProblems(std::ostream& err, const core::LogCapture& capture) {
    // Runs over the same capture as PrintLog, so a warning appears in both outputs when they go to
    // one terminal.
    for (const core::LogRecord& record : capture.Records())
        if (record.level == core::LogLevel::Warning || record.level == core::LogLevel::Error)
            err << core::LogLevelName(record.level) << ": " << record.message << "\n";
}

} // namespace

void SettingsCheck::PrintValues(std::ostream& out) {
// Reads the class-wide FIELD and not a mirror, so no component instance is needed.
#define LURCH_TUNING_PRINT(Type, property, FIELD, MIRROR, parse) \
    out << #property << "=" << Shown(RemoteSettingsValues::FIELD) << "\n";
    LURCH_TUNING_VALUES(LURCH_TUNING_PRINT)
#undef LURCH_TUNING_PRINT
}

void SettingsCheck::PrintLists(std::ostream& out) {
    // A list that no parse has set since the last reset shows as (absent).
    PrintList(out, "PARSED_LEVELS", RemoteSettingsValues::PARSED_LEVELS);
    PrintList(out, "PARSED_BARRIERS", RemoteSettingsValues::PARSED_BARRIERS);
    PrintList(out, "PARSED_LEVELS_DIFFICULTY", RemoteSettingsValues::PARSED_LEVELS_DIFFICULTY);
    PrintList(out, "PARSED_LEVELS3", RemoteSettingsValues::PARSED_LEVELS3);
    PrintList(out, "PARSED_POLICEMANS", RemoteSettingsValues::PARSED_POLICEMANS);
}

// Everything that can be refused as bad input before the build is checked first, so those returns
// leave the class-wide values as they were. The exit code is BAD_INPUT when the check could not be
// set up, STOPPED when the first pass did not complete or ran too early, and PASSED otherwise.
// Values that fell back do not change the code; they only reach err.
int SettingsCheck::Run(const SettingsCheckOptions& options, std::ostream& out, std::ostream& err) {
    // The scene data holds type descriptors for its components, so the tuning types are registered
    // before the scene is read.
    RegisterTuningTypes();
    std::string csv;
    if (!ReadText(options.offlineFile, csv)) {
        err << "Cannot read the settings file " << options.offlineFile.string() << "\n";
        return BAD_INPUT;
    }
    core::SceneFileData scene;
    std::string error;
    if (!core::SceneFile::Read(options.sceneFile, options.sceneFile.string(), core::SceneFileKind::Scene, scene, error)) {
        err << error << "\n";
        return BAD_INPUT;
    }
    std::vector<core::ObjectData> kept;
    std::vector<std::string> keptNames;
    for (const core::ObjectData& object : scene.objects)
        if (HasTuningComponent(object)) {
            // The whole object is copied, with its children. An unnamed one is listed as "Object".
            kept.push_back(object);
            keptNames.push_back(object.name.value_or("Object"));
        }
    // Filtering waits until all names are collected, since a listener may point at an object that
    // comes later in the scene.
    for (core::ObjectData& object : kept) DropOutsideListeners(object, keptNames);

    // Declared before the fetcher, which is given a reference to it and is therefore destroyed
    // first.
    services::RemoteSettings remote;
    if (options.remoteJson) {
        std::string text;
        services::RemoteValues values;
        if (!ReadText(*options.remoteJson, text)) {
            err << "Cannot read the remote answer " << options.remoteJson->string() << "\n";
            return BAD_INPUT;
        }
        // On failure the parser's error completes the sentence started here, after "is".
        if (!services::RemoteSettingsPayload::Parse(text, values, error)) {
            err << "The remote answer " << options.remoteJson->string() << " is " << error << "\n";
            return BAD_INPUT;
        }
        // The game would refuse it and keep its offline values.
        if (std::optional<services::RemoteValuesProblem> problem = RemoteAnswerCheck::Check(values)) {
            err << "The remote answer " << options.remoteJson->string() << " is rejected: key '" << problem->key
                << "' " << problem->reason << "\n";
            return BAD_INPUT;
        }
        // The file's path goes along as the source of the values. Without a remote option the
        // store is left as constructed.
        remote.Replace(std::move(values), options.remoteJson->string());
    }

    // Capturing starts before the fetch and the build, so the log lines of both are part of the
    // report.
    core::LogCapture capture;
    std::optional<services::RemoteSettingsFetcher> fetcher;
    if (options.remoteUrl) {
        // Asked once and awaited, so the first pass already sees the answer; nothing is cached.
        services::RemoteSettingsSource source;
        source.url = *options.remoteUrl;
        source.timeout = options.timeout;
        source.check = RemoteAnswerCheck::Check;
        fetcher.emplace(nullptr, remote, std::move(source));
        // A fetcher that will not start is bad input. Its reason is in the captured log, so the
        // whole log goes to err.
        if (!fetcher->Start()) {
            PrintLog(err, capture);
            return BAD_INPUT;
        }
        // The wait can end without an answer; the run goes on regardless, and the pass then works
        // with what the store holds.
        fetcher->Wait(options.stopRequested);
    }

    // These statics outlive a call. Without the reset, a value the pass fails to fill would print
    // what an earlier run left there.
    RemoteSettingsValues::ResetClassWide();
    OfflineRemoteSettings::FORCE_OFFLINE = false;
    OfflineRemoteSettings::globalArray.reset();
    int code = PASSED;
    {
        // The runtime and its components live only in this block, so they are gone before the
        // class-wide state is cleared below.
        core::Runtime runtime;
        const int sceneId = runtime.Scenes().CreateScene(scene.name.empty() ? "tuning check" : scene.name);
        runtime.SetActiveSceneId(sceneId);
        // The batch stays open while the objects are built and given their table. Each return
        // inside it has to close it first.
        runtime.BeginBatch();
        core::SceneBuilder builder(runtime, sceneId, {core::SceneObject::PERSISTENT_SCENE});
        if (!builder.Build(kept, options.sceneFile.string(), nullptr, error)) {
            runtime.EndBatch();
            err << error << "\n";
            return BAD_INPUT;
        }
        std::vector<OfflineRemoteSettings*> offline;
        std::vector<RemoteSettingsBinder*> binders;
        for (core::SceneObject* object : builder.Created()) {
            for (OfflineRemoteSettings* o : object->GetComponents<OfflineRemoteSettings>()) offline.push_back(o);
            for (RemoteSettingsBinder* b : object->GetComponents<RemoteSettingsBinder>()) binders.push_back(b);
        }
        // Exactly one binder is required because the verdict below comes from that binder's last
        // pass; with two, the result of one would go unseen.
        if (offline.empty() || binders.size() != 1) {
            runtime.EndBatch();
            err << Format("{0} holds {1} OfflineRemoteSettings and {2} RemoteSettingsBinder components; the check "
                          "needs at least one and exactly one",
                          options.sceneFile.string(), std::to_string(offline.size()), std::to_string(binders.size()))
                << "\n";
            return BAD_INPUT;
        }
        // The file under test takes the place of the shipped one, read by the same rules.
        for (OfflineRemoteSettings* o : offline) {
            // This must happen before the first frame, when the table is published. Each component
            // gets a list of its own, so none shares storage with another.
            o->localArray = std::make_shared<std::vector<KeyTypeValue>>(
                OfflineRemoteSettings::ParseCSV(csv, options.offlineFile.string()));
            // The option can only switch this on; a scene that already sets it stays offline
            // without the option.
            if (options.forceOffline) o->forceOffline = true;
        }
        runtime.EndBatch();
        runtime.Frame(0.0); // the start-up: every Start, in scene order

        // Printed before the verdict is known, so a stopped pass still shows how far the values
        // got.
        PrintValues(out);
        PrintLists(out);
        PrintLog(out, capture);
        PrintProblems(err, capture); // a stopped pass is among them, naming its binding
        // The reference points into a component owned by the runtime and must not leave this
        // block.
        const TuningPassResult& pass = binders.front()->LastPass();
        // An incomplete pass is reported first, its cause being in the log already. The order of
        // the objects is examined only for a pass that got through, since that pass may have
        // completed without the file's table.
        if (!pass.complete) {
            code = STOPPED;
        } else if (!pass.offlineTablePublished) {
            err << "The binder's first pass ran before the offline table was published: put the "
                   "OfflineRemoteSettings object before the RemoteSettingsBinder in "
                << options.sceneFile.string() << "\n";
            code = STOPPED;
        }
    }
    // Clears what this run stored, so a later check in the same process starts from unset values.
    RemoteSettingsValues::ResetClassWide();
    OfflineRemoteSettings::globalArray.reset();
    return code;
}

// Uses the table name as the property name, so the text takes the same setter and parse as a
// binder's write. No scene, binder or offline table is involved.
int SettingsCheck::ParseTable(std::string_view table, std::string_view text, std::ostream& out, std::ostream& err) {
    static const char* const TABLES[] = {"levels", "levels2", "levels3", "barriers", "barriers_14"};
    // The name must match exactly, including case; other properties exist but have no list to
    // print.
    if (std::find(std::begin(TABLES), std::end(TABLES), table) == std::end(TABLES)) {
        err << "'" << table << "' is not a table; one of levels, levels2, levels3, barriers, barriers_14\n";
        return BAD_INPUT;
    }
    RemoteSettingsValues::ResetClassWide();
    int code = PASSED;
    {
        core::Runtime runtime;
        auto& store = runtime.CreateObject("Tuning").AddComponent<RemoteSettingsValues>();
        core::LogCapture capture;
        // The scope has to be open before the write. With no scope, a failed parse would only be
        // logged and the code would stay PASSED.
        TuningFailure::Scope scope;
        // This tests whether reflection accepted the write. A text that does not parse is a
        // different case, found in the scope afterwards.
        if (core::ReflectResult written = core::Reflect::SetMember(store, table, core::Value(text)); !written) {
            err << written.message << "\n";
            return BAD_INPUT;
        }
        // The list is printed even after a failure, showing the records read before the bad entry.
        // For "1,2,3,4;5" that is one level, [0]=1,2,3,4, followed by STOPPED.
        if (table == "levels") PrintList(out, "PARSED_LEVELS", RemoteSettingsValues::PARSED_LEVELS);
        // Table and list names differ here and for barriers_14, which fills PARSED_POLICEMANS.
        if (table == "levels2") PrintList(out, "PARSED_LEVELS_DIFFICULTY", RemoteSettingsValues::PARSED_LEVELS_DIFFICULTY);
        if (table == "levels3") PrintList(out, "PARSED_LEVELS3", RemoteSettingsValues::PARSED_LEVELS3);
        if (table == "barriers") PrintList(out, "PARSED_BARRIERS", RemoteSettingsValues::PARSED_BARRIERS);
        if (table == "barriers_14") PrintList(out, "PARSED_POLICEMANS", RemoteSettingsValues::PARSED_POLICEMANS);
        PrintLog(out, capture);
        PrintProblems(err, capture);
        if (scope.Failure()) {
            err << *scope.Failure() << "\n";
            code = STOPPED;
        }
    }
    // By now the runtime and the store component are gone; only the class-wide copies are left to
    // clear.
    RemoteSettingsValues::ResetClassWide();
    return code;
}

} // namespace lurch::game::tuning
