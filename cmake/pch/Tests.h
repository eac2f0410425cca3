// The common headers and Google Test, precompiled for the tests (cmake/Pch.cmake).
#ifndef LURCH_PCH_TESTS_H
#define LURCH_PCH_TESTS_H

#include "cmake/pch/Common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#endif
