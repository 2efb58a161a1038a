#pragma once
// A valid square level of side `side`, every cell a tile of one colour and a sponge on every
// fourth row: its search tables grow with the cube of the side, and no search of a large one
// ends soon.
#include <string>

inline std::string openLevel(int side) {
    std::string row = "[101";
    for (int c = 1; c < side; ++c) row += ",101";
    row += "]";
    std::string grid = row;
    for (int r = 1; r < side; ++r) grid += "," + row;
    std::string sponges;
    for (int r = 0; r < side; r += 4)
        sponges += (sponges.empty() ? "" : ",") + std::string(R"({"xInd":)") + std::to_string(r) +
                   R"(,"yInd":0,"colorCode":101})";
    return R"({"gridData":[)" + grid + R"(],"drawObjData":[)" + sponges +
           R"(],"colorData":[{"drawCol":"RED"}]})";
}
