#pragma once
// The screens the road's drawn tests run on: a phone upright and on its side.
#include <gtest/gtest.h>

#include <string>
#include <utility>

using ScreenSize = std::pair<int, int>;

inline std::string screenName(const testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

inline auto phoneScreens() {
    return testing::Values(ScreenSize{540, 1170}, ScreenSize{1170, 540});
}
