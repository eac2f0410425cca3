#pragma once
// Every tuning value of RemoteSettingsValues, in declaration order:
//   X(type,  property,                 class-wide field,         instance mirror,           parse the setter runs)
// The store, its reflection and the designers' listing all expand this one list, so a value
// cannot be declared in one place and forgotten in another.
#define LURCH_TUNING_VALUES(X) \
    X(float, man_rotation,             MAN_ROTATION,             _MAN_ROTATION,             NoParse) \
    X(float, man_speed_walk,           MAN_SPEED_WALK,           _MAN_SPEED_WALK,           NoParse) \
    X(float, man_speed_run,            MAN_SPEED_RUN,            _MAN_SPEED_RUN,            NoParse) \
    X(float, man_walk_turn_min,        MAN_WALK_TURN_MIN,        _MAN_WALK_TURN_MIN,        NoParse) \
    X(float, man_walk_turn_max,        MAN_WALK_TURN_MAX,        _MAN_WALK_TURN_MAX,        NoParse) \
    X(float, man_run_turn_min,         MAN_RUN_TURN_MIN,         _MAN_RUN_TURN_MIN,         NoParse) \
    X(float, man_run_turn_max,         MAN_RUN_TURN_MAX,         _MAN_RUN_TURN_MAX,         NoParse) \
    X(int,   barriers_spawn_01,        BARRIERS_SPAWN_01,        _BARRIERS_SPAWN_01,        NoParse) \
    X(int,   barriers_spawn_02,        BARRIERS_SPAWN_02,        _BARRIERS_SPAWN_02,        NoParse) \
    X(int,   barriers_spawn_03,        BARRIERS_SPAWN_03,        _BARRIERS_SPAWN_03,        NoParse) \
    X(int,   barriers_spawn_04,        BARRIERS_SPAWN_04,        _BARRIERS_SPAWN_04,        NoParse) \
    X(int,   barriers_spawn_05,        BARRIERS_SPAWN_05,        _BARRIERS_SPAWN_05,        NoParse) \
    X(int,   barriers_spawn_06,        BARRIERS_SPAWN_06,        _BARRIERS_SPAWN_06,        NoParse) \
    X(int,   barriers_spawn_07,        BARRIERS_SPAWN_07,        _BARRIERS_SPAWN_07,        NoParse) \
    X(int,   barriers_spawn_08,        BARRIERS_SPAWN_08,        _BARRIERS_SPAWN_08,        NoParse) \
    X(int,   barriers_spawn_09,        BARRIERS_SPAWN_09,        _BARRIERS_SPAWN_09,        NoParse) \
    X(int,   barriers_spawn_10,        BARRIERS_SPAWN_10,        _BARRIERS_SPAWN_10,        NoParse) \
    X(int,   barriers_spawn_11,        BARRIERS_SPAWN_11,        _BARRIERS_SPAWN_11,        NoParse) \
    X(int,   customize_price_default,  CUSTOMIZE_PRICE_DEFAULT,  _CUSTOMIZE_PRICE_DEFAULT,  NoParse) \
    X(bool,  man_auto_run,             MAN_AUTO_RUN,             _MAN_AUTO_RUN,             NoParse) \
    X(Text,  levels,                   LEVELS,                   _LEVELS,                   ParseLevels) \
    X(Text,  barriers,                 BARRIERS,                 _BARRIERS,                 ParseBarriers) \
    X(Text,  levels2,                  LEVELS2,                  _LEVELS2,                  ParseLevels2) \
    X(Text,  levels3,                  LEVELS3,                  _LEVELS3,                  ParseLevels3) \
    X(float, time_speed_car,           TIME_SPEED_CAR,           _TIME_SPEED_CAR,           NoParse) \
    X(float, barriers_14_speed,        BARRIERS_14_SPEED,        _BARRIERS_14_SPEED,        NoParse) \
    X(float, barriers_16_speed,        BARRIERS_16_SPEED,        _BARRIERS_16_SPEED,        NoParse) \
    X(Text,  barriers_01,              BARRIERS_01,              _BARRIERS_01,              NoParse) \
    X(Text,  barriers_02,              BARRIERS_02,              _BARRIERS_02,              NoParse) \
    X(Text,  barriers_03,              BARRIERS_03,              _BARRIERS_03,              NoParse) \
    X(Text,  barriers_04,              BARRIERS_04,              _BARRIERS_04,              NoParse) \
    X(Text,  barriers_05,              BARRIERS_05,              _BARRIERS_05,              NoParse) \
    X(Text,  barriers_06,              BARRIERS_06,              _BARRIERS_06,              NoParse) \
    X(Text,  barriers_07,              BARRIERS_07,              _BARRIERS_07,              NoParse) \
    X(Text,  barriers_08,              BARRIERS_08,              _BARRIERS_08,              NoParse) \
    X(Text,  barriers_09,              BARRIERS_09,              _BARRIERS_09,              NoParse) \
    X(Text,  barriers_10,              BARRIERS_10,              _BARRIERS_10,              NoParse) \
    X(Text,  barriers_11,              BARRIERS_11,              _BARRIERS_11,              NoParse) \
    X(Text,  barriers_12,              BARRIERS_12,              _BARRIERS_12,              NoParse) \
    X(Text,  barriers_13,              BARRIERS_13,              _BARRIERS_13,              NoParse) \
    X(Text,  barriers_14,              BARRIERS_14,              _BARRIERS_14,              ParsePolicemans) \
    X(Text,  barriers_15,              BARRIERS_15,              _BARRIERS_15,              NoParse) \
    X(Text,  barriers_16,              BARRIERS_16,              _BARRIERS_16,              NoParse) \
    X(Text,  barriers_17,              BARRIERS_17,              _BARRIERS_17,              NoParse) \
    X(Text,  barriers_18,              BARRIERS_18,              _BARRIERS_18,              NoParse) \
    X(Text,  barriers_19,              BARRIERS_19,              _BARRIERS_19,              NoParse) \
    X(Text,  barriers_20,              BARRIERS_20,              _BARRIERS_20,              NoParse) \
    X(Text,  barriers_21,              BARRIERS_21,              _BARRIERS_21,              NoParse) \
    X(Text,  barriers_22,              BARRIERS_22,              _BARRIERS_22,              NoParse) \
    X(Text,  barriers_23,              BARRIERS_23,              _BARRIERS_23,              NoParse) \
    X(Text,  barriers_24,              BARRIERS_24,              _BARRIERS_24,              NoParse) \
    X(Text,  barriers_25,              BARRIERS_25,              _BARRIERS_25,              NoParse)
