// `lurchway --list-systems` prints the entity world's lists in run order, places numbered,
// with the one-frame records after the last system of the per-frame list.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/entities/SystemOrder.h"
#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

TEST(ListSystems, PrintsBothListsInRunOrderWithTheOneFramePoint) {
    ProgramResult run = RunProgram({"--list-systems"});
    ASSERT_TRUE(run.Exited(0)) << run.Describe();

    std::istringstream text(run.out);
    // `list` holds the latest heading and decides where an entry goes. It is empty until the first
    // heading, so entries before that are checked for their indent but not collected.
    std::string line, list;
    std::map<int, std::string> places; // of "UpdateSystems"
    std::vector<std::string> oneFrame;
    std::vector<std::string> late; // of "LateUpdateSystems"
    int lastPlace = 0;
    bool lateListSeen = false;
    while (std::getline(text, line)) {
        if (line == "UpdateSystems:" || line == "LateUpdateSystems:") {
            list = line;
            lateListSeen = lateListSeen || line == "LateUpdateSystems:";
            continue;
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A blank line or an unknown heading fails here.
        ASSERT_EQ(line.rfind("  ", 0), 0u) << "an entry of a list: " << line;
        std::string entry = line.substr(2);
        // Late entries are kept whole, number included, and compared as text at the end.
        if (list == "LateUpdateSystems:") late.push_back(entry);
        if (list != "UpdateSystems:") continue;
        if (entry.rfind("one-frame ", 0) == 0) {
            // Skips the ten characters of "one-frame ", so "one-frame Start" is stored as "Start".
            oneFrame.push_back(entry.substr(10));
            continue;
        }
        // Once a one-frame record has been seen, no numbered system may follow in this list.
        EXPECT_TRUE(oneFrame.empty()) << entry << " runs after the one-frame records are removed";
        std::size_t space = entry.find(' ');
        ASSERT_NE(space, std::string::npos) << entry;
        // "12 KnockbackDestroySystem" splits at the first space into place 12 and the name after
        // it.
        int place = std::stoi(entry.substr(0, space));
        // Strictly greater, so a repeated place fails too, and as lastPlace starts at 0 the first
        // place must be at least 1. Gaps pass here; the comparison with the whole run order below
        // covers them.
        EXPECT_GT(place, lastPlace) << entry << " is out of order";
        lastPlace = place;
        places[place] = entry.substr(space + 1);
    }
    EXPECT_TRUE(lateListSeen) << run.out;
    EXPECT_EQ(late, std::vector<std::string>{"1 CameraControllerSystem"}) << run.out;

    // These places are written out by hand, so reordering UPDATE_SYSTEMS_ORDER fails here even
    // though the printed list still matches that array. A deliberate reorder has to update this
    // table and the next one.
    const std::map<int, std::string> character = {
        {1, "CharacterAnimatorStartSystem"}, {5, "JoystickBeginDragSystem"},
        {8, "RespawnPlayerPuppetSystem"},    {12, "KnockbackDestroySystem"},
        {15, "PlayerUpdateStateOnJoystickDragSystem"}, {20, "SwerveSetRandomDirectionSystem"},
        {24, "SwerveWeightSystem"},          {27, "PlayerEnterToRunStateSystem"},
        {33, "PlayerRotateSystem"},          {34, "KillPlayerPuppetSystem"},
    };
    for (const auto& [place, name] : character) EXPECT_EQ(places[place], name) << "place " << place;
    // The HUD's frame-rate counter right after the two animator systems, the "wasted" label last.
    const std::map<int, std::string> hud = {
        {3, "FPSCounterSystem"}, {4, "FPSCounterOutputSystem"}, {35, "WastedLabelShowSystem"}, {36, "WastedLabelSystem"}};
    for (const auto& [place, name] : hud) EXPECT_EQ(places[place], name) << "place " << place;
    // Every place of the run order is filled, by the system named there.
    const auto& order = game::entities::UPDATE_SYSTEMS_ORDER;
    EXPECT_EQ(places.size(), order.size()) << run.out;
    for (std::size_t k = 0; k < order.size(); ++k)
        EXPECT_EQ(places[int(k) + 1], std::string(order[k])) << "place " << k + 1;
    // Vector equality checks the order and the number of the records as well as their names, so
    // adding a one-frame record means adding it here.
    EXPECT_EQ(oneFrame, (std::vector<std::string>{"BeginDragHandlerComponent", "DragHandlerComponent",
                                                  "EndDragHandlerComponent", "KillEventComponent",
                                                  "RespawnEventComponent", "EnterToIdleState", "EnterToWalkState",
                                                  "EnterToRunState", "CollidingWithKnockbackObject",
                                                  "RemoteSettingsUpdated", "Start"}));
}

} // namespace
} // namespace lurch::testing
