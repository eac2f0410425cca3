#pragma once
// The offline value of every tuning key, read from the settings file that ships with the game.
// At start it publishes its table class-wide and sets the offline switch; the binder looks
// every key up here on each pass (the value itself when offline, the default of the remote read
// otherwise).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "game/tuning/KeyTypeValue.h"

namespace lurch::game::tuning {

class OfflineRemoteSettings : public engine::core::Component {
    LURCH_TYPE(OfflineRemoteSettings)
public:
    static inline const std::string STRING_TYPE = "string";
    static inline const std::string BOOL_TYPE = "bool";
    static inline const std::string INT_TYPE = "int";
    static inline const std::string FLOAT_TYPE = "float";
    static inline const std::string BOOL_VALUE = "true";

    // The binder ignores the remote service while this is set.
    static inline bool FORCE_OFFLINE = false;
    // The published table (shared with the component that published it); absent until then.
    static inline std::shared_ptr<std::vector<KeyTypeValue>> globalArray;

    bool forceOffline = false;
    // Content path of the settings file (rows "key,type,value").
    std::string input_CSV_file;
    // The component's table: from the scene, or read from input_CSV_file when the scene holds none.
    std::shared_ptr<std::vector<KeyTypeValue>> localArray;
    // At start, read the file into localArray and publish nothing.
    bool parse = false;
    engine::core::Event<> afterCopyingLocalArrayToGlobal;

    void Awake() override;
    void Start() override;

    // Reads input_CSV_file into a new localArray; publishes nothing.
    void ParseCSVToLocalArray();
    // Publishes localArray (the array itself, not a copy) without raising the event.
    void CopyLocalArrayToGlobal();

    // The first published entry whose key is exactly `key`; the empty entry when none is.
    static KeyTypeValue FindKeyTypeValue(std::string_view key);
    static bool GetBool(std::string_view key);
    static std::int32_t GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static Text GetString(std::string_view key);

    static float FloatSafeParse(const Text& input);
    static std::int32_t IntSafeParse(const Text& input);

    // The rows of a settings text, one entry per line-feed piece (a UTF-8 byte-order mark is
    // skipped, and a carriage return before the line feed ends the row). A row that cannot be read ends
    // the parse: it and every later entry stay empty. Problems are logged naming `label` and
    // the line.
    static std::vector<KeyTypeValue> ParseCSV(std::string_view text, std::string_view label);
};

} // namespace lurch::game::tuning
