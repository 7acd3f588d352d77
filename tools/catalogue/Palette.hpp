/*
 * Named colour constants that item builders hand on as plain integers, for instance to pick the
 * mesh group a shape goes into; being inline constexpr, they can be included in several sources
 * without duplicate definitions, and changing one value recolours each item that uses the name.
 */
#pragma once
// The colours of the shipped catalogue, 0xRRGGBB, shared so that items of one room go together.

#include <cstdint>

namespace tavrelo::catalogue::colour {

// Red is the high byte, green the middle one and blue the low one: 0xB98A5E splits into 185, 138
// and 94.
inline constexpr std::int64_t oak = 0xB98A5E;
inline constexpr std::int64_t walnut = 0x7A5637;
inline constexpr std::int64_t pale = 0xD8C3A5; // light birch
inline constexpr std::int64_t white = 0xF4F3EF;
inline constexpr std::int64_t linen = 0xE2E0DA;
inline constexpr std::int64_t cream = 0xE8E2D4;
inline constexpr std::int64_t greyBlue = 0x8E9AAF;
inline constexpr std::int64_t slateBlue = 0x6F7B91;
inline constexpr std::int64_t sage = 0x9AA39A;
inline constexpr std::int64_t mustard = 0xC9A043;
inline constexpr std::int64_t rust = 0xA9583B;
inline constexpr std::int64_t leather = 0x7B4A2E;
inline constexpr std::int64_t anthracite = 0x3A3E49;
// Kept a little above zero in each channel (21, 23, 28), just as white stays a little below 255.
inline constexpr std::int64_t black = 0x15171C;
inline constexpr std::int64_t steel = 0xB9BDC4;
inline constexpr std::int64_t chrome = 0xD5D8DC;
inline constexpr std::int64_t brass = 0xB8934A;
inline constexpr std::int64_t glass = 0xCFE3EE;
inline constexpr std::int64_t porcelain = 0xF7F7F4;
inline constexpr std::int64_t plaster = 0xD9D5CC;
inline constexpr std::int64_t stone = 0xC9C1B1;
// The rockery alternates this with stone, so the two must stay far enough apart to tell
// neighbouring rocks from each other.
inline constexpr std::int64_t darkStone = 0x8F887C;
inline constexpr std::int64_t terracotta = 0xB8663E;
inline constexpr std::int64_t rattan = 0xC8A46E;
inline constexpr std::int64_t teak = 0x9C6B43;
inline constexpr std::int64_t canvas = 0xEFE9DC;
inline constexpr std::int64_t lampLight = 0xF6E7C1;
inline constexpr std::int64_t water = 0x6FB7D6;
inline constexpr std::int64_t rubber = 0x24262B;
inline constexpr std::int64_t pink = 0xE7A1B0;
inline constexpr std::int64_t red = 0xB3261E;
inline constexpr std::int64_t toyBlue = 0x4F86C6;
inline constexpr std::int64_t toyYellow = 0xF2C14E;

// Plants.
inline constexpr std::int64_t leaf = 0x5E8C61;
// Usually passed together with leaf as a pair of foliage colours, so a change here shifts the
// contrast inside several plants at once.
inline constexpr std::int64_t leafDark = 0x3F6B45;
inline constexpr std::int64_t leafLight = 0x7FA66A;
inline constexpr std::int64_t olive = 0x8F9C77;
// Partner of olive in the crown of the potted olive tree.
inline constexpr std::int64_t oliveDark = 0x6E7C5C;
inline constexpr std::int64_t pine = 0x4C6B3F;
inline constexpr std::int64_t cypress = 0x34563A;
inline constexpr std::int64_t bark = 0x6B4E36;
inline constexpr std::int64_t barkGrey = 0x7D7568;
inline constexpr std::int64_t birchBark = 0xE6E1D6;
inline constexpr std::int64_t lavender = 0x8E7CC3;
inline constexpr std::int64_t wisteria = 0xA78BD1;
inline constexpr std::int64_t magenta = 0xC2307A;
inline constexpr std::int64_t geranium = 0xD43D3D;
inline constexpr std::int64_t rose = 0xD9506E;
inline constexpr std::int64_t blossom = 0xF1D7DF;
inline constexpr std::int64_t flowerYellow = 0xE9C645;
inline constexpr std::int64_t flowerWhite = 0xF5F2EA;
inline constexpr std::int64_t agave = 0x7E9E8B;
inline constexpr std::int64_t grass = 0xA8B86A;
inline constexpr std::int64_t soil = 0x6A5040;
inline constexpr std::int64_t fig = 0x4E7A3E;
inline constexpr std::int64_t hydrangea = 0x8FA8D8;

} // namespace tavrelo::catalogue::colour
