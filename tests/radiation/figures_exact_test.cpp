// The stored values of whole runs, bit for bit, against figures worked out
// by an independent exact oracle: every operation on exact rationals,
// rounded to extended, double or single exactly where the routine rounds.
// A dropped rounding to double, or a partial result held in the wrong
// format, moves the last bits of these values even where six significant
// digits still agree.
//
// The table below is the output of
//   python3 tests/radiation/oracle/figures.py --seed 20240601 --count 36
// (cos, sin and atan from Python's math module; the same table comes out of
// --libm with the long-double functions of oracle/libm_probe.cpp).  Its
// first cases are the worked examples of 21 June, the ends of the year and
// odd dates; then inputs found by oracle/search.py on which a changed
// rounding point of statement 24, 42, 45 or 54 moves a stored value (a changed
// rounding moves a stored single only for about one input in 2^30 away from
// a cancellation, so ordinary cases cannot show it); the rest are seeded
// dates, times and measurements covering the three ranges of the clearness
// index, the sun below the horizon, and negative and zero measurements.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "radiation/routine.h"
#include "support/scripted_console.h"

namespace radiation {
namespace {

using testing::ScriptedConsole;

// The number of RunValues fields compared in each case; each bits array and the fields table have
// this length, and the last field, beam_normal_irradiance, is also the figure the routine prints,
// found at index field_count - 1.
constexpr std::size_t field_count = 16;

// One row of the oracle table. The inputs stay as the text a person would type, so the routine's
// own reading of numbers is part of what is checked: a time such as "6.96800136566162109375:00"
// gives a fractional hour, and measurements range from large negatives through zero to
// nineteen-digit values.
struct FigureCase {
  const char* month;
  const char* day;
  const char* time;
  const char* measured;   // W/m^2
  int clearness_range;    // 1, 2 or 3: the statement 47, 49 or 51 that ran
  // Bit patterns rather than values, so any last-bit difference fails even where the values print
  // alike, and two zeros of opposite sign count as different.
  std::array<std::uint32_t, field_count> bits;  // in the order of fields below
};

// Pairs a printable name with a pointer to a Value member of RunValues, so one loop can read every
// field of a stored result by index and name the field that differs.
struct Field {
  const char* name;
  Value RunValues::*value;
};

// This order is the order of the sixteen entries in every bits array below; reordering rows here
// without reordering every table entry would compare each field with another field's expected
// bits.
constexpr std::array<Field, field_count> fields = {{
    {"day_number", &RunValues::day_number},
    {"day_angle", &RunValues::day_angle},
    {"declination_cosine_series", &RunValues::declination_cosine_series},
    {"declination_sine_series", &RunValues::declination_sine_series},
    {"declination", &RunValues::declination},
    {"equation_of_time_cosine_series", &RunValues::equation_of_time_cosine_series},
    {"equation_of_time_sine_series", &RunValues::equation_of_time_sine_series},
    {"equation_of_time", &RunValues::equation_of_time},
    {"true_solar_time", &RunValues::true_solar_time},
    {"hour_angle", &RunValues::hour_angle},
    {"sine_altitude", &RunValues::sine_altitude},
    {"solar_altitude", &RunValues::solar_altitude},
    {"distance_ratio", &RunValues::distance_ratio},
    {"extraterrestrial_irradiance", &RunValues::extraterrestrial_irradiance},
    {"diffuse_irradiance", &RunValues::diffuse_irradiance},
    {"beam_normal_irradiance", &RunValues::beam_normal_irradiance},
}};

// month, day, time, measured, range, {bits of the fields in order}
constexpr FigureCase cases[] = {
    {"6", "21", "12:00", "900", 2, {0x432c8000, 0x403e0b78, 0x3ecb77ec, 0x3c408444, 0x3ed17c0e, 0xbd645bcd, 0x3cf3adef, 0xbcd509ab, 0x414420be, 0x3d8a53c3, 0x3f793f86, 0x3fab9958, 0x3f7bc669, 0x44a0ec14, 0x43634bf4, 0x442cbb45}},
    {"6", "21", "0:00", "100", 1, {0x432c8000, 0x403e0b78, 0x3ecb77ec, 0x3c408444, 0x3ed17c0e, 0xbd645bcd, 0x3cf3adef, 0xbcd509ab, 0x3e8417cc, 0xc044bd39, 0xbf00f2d2, 0xbf07234d, 0x3f7bc669, 0xc4268194, 0x42cab3de, 0x402bb1cb}},
    {"6", "21", "0:00", "0", 1, {0x432c8000, 0x403e0b78, 0x3ecb77ec, 0x3c408444, 0x3ed17c0e, 0xbd645bcd, 0x3cf3adef, 0xbcd509ab, 0x3e8417cc, 0xc044bd39, 0xbf00f2d2, 0xbf07234d, 0x3f7bc669, 0xc4268194, 0x00000000, 0x80000000}},
    {"6", "21", "0:00", "-100", 1, {0x432c8000, 0x403e0b78, 0x3ecb77ec, 0x3c408444, 0x3ed17c0e, 0xbd645bcd, 0x3cf3adef, 0xbcd509ab, 0x3e8417cc, 0xc044bd39, 0xbf00f2d2, 0xbf07234d, 0x3f7bc669, 0xc4268194, 0xc2c54c22, 0x402bb1cb}},
    {"6", "21", "0:00", "-5000", 3, {0x432c8000, 0x403e0b78, 0x3ecb77ec, 0x3c408444, 0x3ed17c0e, 0xbd645bcd, 0x3cf3adef, 0xbcd509ab, 0x3e8417cc, 0xc044bd39, 0xbf00f2d2, 0xbf07234d, 0x3f7bc669, 0xc4268194, 0xc44e4000, 0x46018251}},
    {"6", "21", "12:00", "0", 1, {0x432c8000, 0x403e0b78, 0x3ecb77ec, 0x3c408444, 0x3ed17c0e, 0xbd645bcd, 0x3cf3adef, 0xbcd509ab, 0x414420be, 0x3d8a53c3, 0x3f793f86, 0x3fab9958, 0x3f7bc669, 0x44a0ec14, 0x00000000, 0x00000000}},
    {"6", "21", "12:00", "-100", 1, {0x432c8000, 0x403e0b78, 0x3ecb77ec, 0x3c408444, 0x3ed17c0e, 0xbd645bcd, 0x3cf3adef, 0xbcd509ab, 0x414420be, 0x3d8a53c3, 0x3f793f86, 0x3fab9958, 0x3f7bc669, 0x44a0ec14, 0xc2c965f0, 0x3f37d11b}},
    {"6", "21", "12:00", "1100", 3, {0x432c8000, 0x403e0b78, 0x3ecb77ec, 0x3c408444, 0x3ed17c0e, 0xbd645bcd, 0x3cf3adef, 0xbcd509ab, 0x414420be, 0x3d8a53c3, 0x3f793f86, 0x3fab9958, 0x3f7bc669, 0x44a0ec14, 0x43358000, 0x446bd865}},
    {"1", "1", "12:00", "500", 2, {0x3fc00000, 0x3cd38734, 0xbeceb66a, 0x3af03ed1, 0xbecdc62b, 0xbd3f664a, 0xbc3d8b43, 0xbd6ec91b, 0x41439c7a, 0x3d720700, 0x3f02a576, 0x3f091b91, 0x3f8239b6, 0x44348669, 0x4303781a, 0x44348873}},
    {"1", "1", "9:30", "300", 2, {0x3fc00000, 0x3cd38734, 0xbeceb66a, 0x3af03ed1, 0xbecdc62b, 0xbd3f664a, 0xbc3d8b43, 0xbd6ec91b, 0x411b9c7a, 0xbf186cc4, 0x3ec48615, 0x3ec9b356, 0x3f8239b6, 0x4407c6d7, 0x43248747, 0x43b0788c}},
    {"12", "31", "15:45", "250", 3, {0x43b6c000, 0x40c9565b, 0xbecec7cc, 0x3a202b38, 0xbece77b6, 0xbd3fa904, 0xbb7cc793, 0xbd4f757d, 0x417fbbce, 0x3f857bbc, 0x3e11901d, 0x3e120ec5, 0x3f82397d, 0x43492248, 0x42250000, 0x44b7902d}},
    {"12", "21", "12:00", "600", 3, {0x43b1c000, 0x40c3d42b, 0xbecbbc4a, 0xbc3cfc0d, 0xbed1a42a, 0xbd340a9f, 0x3d93e7ff, 0x3ce78abe, 0x4144ff09, 0x3da76cdf, 0x3f00ae20, 0x3f06d3cf, 0x3f822d97, 0x4431add0, 0x42c60000, 0x44792d09}},
    {"13", "1", "12:00", "500", 2, {0x43b74000, 0x40c9e35f, 0xbeceb66b, 0x3af03b98, 0xbecdc62f, 0xbd3f664c, 0xbc3d88b9, 0xbd6ec87a, 0x41439c7b, 0x3d720743, 0x3f02a574, 0x3f091b8f, 0x3f8239b6, 0x44348667, 0x43037814, 0x44348878}},
    {"0", "1", "12:00", "500", 2, {0x3fc00000, 0x3cd38734, 0xbeceb66a, 0x3af03ed1, 0xbecdc62b, 0xbd3f664a, 0xbc3d8b43, 0xbd6ec91b, 0x41439c7a, 0x3d720700, 0x3f02a576, 0x3f091b91, 0x3f8239b6, 0x44348669, 0x4303781a, 0x44348873}},
    {"2", "29", "10:15", "700", 2, {0x42720000, 0x3f854e8a, 0xbe43ea10, 0x3d6bcd6e, 0xbe08f6b4, 0x3cfb9187, 0xbe786501, 0xbe58f2d0, 0x41252778, 0xbee0e72c, 0x3f25232e, 0x3f337c19, 0x3f812901, 0x44607766, 0x42f860a9, 0x445f28bb}},
    {"3", "1", "10:15", "700", 2, {0x42720000, 0x3f854e8a, 0xbe43ea10, 0x3d6bcd6e, 0xbe08f6b4, 0x3cfb9187, 0xbe786501, 0xbe58f2d0, 0x41252778, 0xbee0e72c, 0x3f25232e, 0x3f337c19, 0x3f812901, 0x44607766, 0x42f860a9, 0x445f28bb}},
    {"1", "400", "13:00", "800", 3, {0x43c84000, 0x40dc9e03, 0xbea5fc22, 0x3d227d4e, 0xbe91ac78, 0xbc41c4df, 0xbe62e184, 0xbe6efdd2, 0x4150cf4c, 0x3e8cd335, 0x3f14624c, 0x3f1e46d5, 0x3f81dacf, 0x444bde74, 0x43040000, 0x44900f06}},
    {"11", "1", "6:30", "20", 2, {0x4398c000, 0x40a8493b, 0xbe4a2e6d, 0xbd69b7bb, 0xbe824e2e, 0x3cef50aa, 0x3e7a1f14, 0x3e8c0495, 0x40e1d6d0, 0xbfa5a02b, 0x3d84a270, 0x3d84ba38, 0x3f810baa, 0x42b3f764, 0x419cc110, 0x40c879c8}},
    {"1", "15", "6.96800136566162109375:00", "50", 3, {0x41780000, 0x3e889ca7, 0xbec6b505, 0x3c98824a, 0xbebd2ce0, 0xbd212c99, 0xbdeb6cfa, 0xbe1e01a3, 0x40e32057, 0xbfa44717, 0x2e7697f6, 0x2e7697f6, 0x3f822a44, 0x33aa3635, 0x41040000, 0x532d5eca}},
    {"11", "1", "6.179038524627685546875:00", "50", 3, {0x4398c000, 0x40a8493b, 0xbe4a2e6d, 0xbd69b7bb, 0xbe824e2e, 0x3cef50aa, 0x3e7a1f14, 0x3e8c0495, 0x40d7917f, 0xbfb06195, 0x3a7bafbd, 0x3a7bafc0, 0x3f810baa, 0x3faac066, 0x41040000, 0x4729dcb4}},
    {"2", "20", "22:00", "3082397010708398080", 1, {0x424e0000, 0x3f62f3ba, 0xbe7a3bc5, 0x3d567384, 0xbe449ee4, 0x3c84e2d1, 0xbe803a1c, 0xbe6fd7de, 0x41b065f2, 0x402862b8, 0xbf4dc6e0, 0xbf6f05cc, 0x3f81713f, 0xc48c7709, 0x761612a4, 0x763ab354}},
    {"3", "20", "22:00", "470294074188890112", 1, {0x429f0000, 0x3faf2bf7, 0xbd8acc5d, 0x3d82f548, 0xbb7ae2a0, 0x3d4f8a4b, 0xbe36e90e, 0xbe03067b, 0x41b13f95, 0x402a2a89, 0xbf378d45, 0xbf4cab41, 0x3f807c6a, 0xc476e616, 0x737e6749, 0x73b1688e}},
    {"4", "7", "9.01848888397216796875:00", "500", 2, {0x42c30000, 0x3fd6d550, 0x3d5d7f15, 0x3d83e765, 0x3df2a6f0, 0x3d4e8e35, 0xbdadd848, 0xbd0d225b, 0x411449dc, 0xbf371924, 0x3f2cbc88, 0x3f3d99d1, 0x3f7f9d43, 0x4465e6f0, 0x438ddff8, 0x43a03e8a}},
    {"1", "1795883264", "12:00", "500", 2, {0x4ed61602, 0x4bebdc46, 0x3e349b7f, 0x3d726bd0, 0x3e713673, 0x3cf4b440, 0x3c16a8ae, 0x3d20044c, 0x41452b47, 0x3dad3771, 0x3f6b721d, 0x3f956b6f, 0x3f7e3e9d, 0x449b01f0, 0x43d10050, 0x42b24fd0}},
    {"2", "15", "13:30", "139", 1, {0x423a0000, 0x3f4ceafa, 0xbe8b093b, 0x3d4817bd, 0xbe640c87, 0x3bf570ad, 0xbe7d558f, 0xbe75aa0a, 0x4158b49b, 0x3ecef8e1, 0x3f17d8c8, 0x3f228d3f, 0x3f8195b1, 0x444fc28f, 0x4308e857, 0x4061c4c8}},
    {"10", "30", "10:27", "348", 2, {0x4397c000, 0x40a72f31, 0xbe3d9869, 0xbd6dd0cb, 0xbe790c9c, 0x3d03c4be, 0x3e767832, 0x3e8bb4b1, 0x41301c1c, 0xbe851f13, 0x3f1d5a1d, 0x3f297590, 0x3f80fa1d, 0x44554718, 0x439039b6, 0x42c1c397}},
    {"7", "18", "13:54", "950", 3, {0x43478000, 0x405bca7c, 0x3ec5d218, 0xbca18c30, 0x3ebbb955, 0xbd4d5eba, 0xbd43fb2f, 0xbdc8acf4, 0x4161604f, 0x3f0bce4f, 0x3f5b0095, 0x3f836373, 0x3f7bd220, 0x448d7228, 0x431cc000, 0x4467d0a1}},
    {"7", "29", "2:52", "-812", 3, {0x43528000, 0x4067e8e5, 0x3eb7557d, 0xbd00b110, 0x3ea73f5b, 0xbd14d866, 0xbd8a4949, 0xbdd4b57c, 0x4042fed8, 0xc0160320, 0xbeb042c8, 0xbeb3f140, 0x3f7c166b, 0xc3e42a05, 0xc305fae1, 0x44f63016}},
    {"3", "29", "15:57", "-159", 1, {0x42b10000, 0x3fc300a3, 0xbbdd2a08, 0x3d84c93a, 0x3d6ded33, 0x3d596438, 0xbe08b3e2, 0xbda4b5a8, 0x41813a85, 0x3f8b3005, 0x3ed143a4, 0x3ed793e5, 0x3f8025a7, 0x440c003f, 0xc3231020, 0x411f0d72}},
    {"10", "23", "15:04", "0", 1, {0x43944000, 0x40a3540f, 0xbe101a57, 0xbd79e6f4, 0xbe4e9414, 0x3d290bab, 0x3e63c6b8, 0x3e8704d1, 0x4179d47b, 0x3f723cda, 0x3eb01a2c, 0x3eb3c600, 0x3f80baa7, 0x43edc685, 0x00000000, 0x00000000}},
    {"11", "21", "12:16", "15", 1, {0x43a2c000, 0x40b34d9b, 0xbe9cd2ea, 0xbd311662, 0xbeb2f5b6, 0xbba0e89d, 0x3e6f94a5, 0x3e6a8d60, 0x414c79bd, 0x3e510796, 0x3f0a4871, 0x3f12153d, 0x3f81a719, 0x443d6679, 0x416f9285, 0x3d4aadb9}},
    {"10", "19", "10:29", "237", 2, {0x43924000, 0x40a11ffc, 0xbdea955e, 0xbd7f3f58, 0xbe351a85, 0x3d3a27c7, 0x3e5562a5, 0x3e81f64b, 0x413056b2, 0xbe833444, 0x3f2a1e25, 0x3f3a1325, 0x3f80953f, 0x44652c8a, 0x43660bc7, 0x41276f34}},
    {"8", "9", "11:13", "1042", 3, {0x435d8000, 0x4074074f, 0x3ea28b92, 0xbd2acac9, 0x3e8d3239, 0xbc9433c9, 0xbd940e94, 0xbdb91b86, 0x41369083, 0xbe1e17e3, 0x3f6d94bb, 0x3f9835e4, 0x3f7c7d23, 0x449a42ad, 0x432bee14, 0x446a618d}},
    {"3", "8", "22:54", "-2129", 3, {0x42870000, 0x3f94bb10, 0xbe16b937, 0x3d7863a2, 0xbdb1409d, 0x3d2442da, 0xbe66f9fb, 0xbe3de944, 0x41b7fd02, 0x40384842, 0xbf53d84b, 0xbf798443, 0x3f80ebf4, 0xc48f7231, 0xc3afa47b, 0x450643f1}},
    {"3", "21", "11:06", "-129", 1, {0x42a10000, 0x3fb1600a, 0xbd79f280, 0x3d834bf9, 0x3b4a5720, 0x3d51a45f, 0xbe321993, 0xbdfb60f6, 0x41342e1b, 0xbe460b57, 0x3f4b3239, 0x3f6abb9c, 0x3f8072da, 0x448894f8, 0xc3025ee5, 0x3fdd0a43}},
    {"6", "14", "7:04", "0", 1, {0x43258000, 0x40365535, 0x3ec5d214, 0x3ca18c53, 0x3ecfead9, 0xbd4d5eab, 0x3d43fb54, 0xbb163570, 0x40eb25e2, 0xbf9be0a0, 0x3efaabdd, 0x3f02f9ae, 0x3f7be7e3, 0x4422025b, 0x00000000, 0x00000000}},
    {"4", "8", "13:38", "99", 1, {0x42c50000, 0x3fd90964, 0x3d78e81f, 0x3d83a3df, 0x3e000bf7, 0x3d4c1916, 0xbda2c0c6, 0xbcf2d0ec, 0x415e33fd, 0x3efd0757, 0x3f474d28, 0x3f646e29, 0x3f7f8a14, 0x44848d2e, 0x42c45619, 0x3f88c438}},
    {"11", "18", "10:59", "320", 2, {0x43a14000, 0x40b1a68c, 0xbe9575fc, 0xbd3b5a47, 0xbeace145, 0x39cbfe2b, 0x3e76cff0, 0x3e7735ef, 0x413823d7, 0xbe03b20f, 0x3f0f3846, 0x3f17fe5d, 0x3f819288, 0x4443eb47, 0x4384851c, 0x42c47a67}},
    {"7", "30", "10:34", "1296", 3, {0x43538000, 0x406902ef, 0x3eb5b183, 0xbd04c8c4, 0x3ea5186a, 0xbd0eab94, 0xbd8c8e94, 0xbdd3e45e, 0x412bf48b, 0xbea7ed2f, 0x3f696734, 0x3f92e093, 0x3f7c1e5f, 0x44971a8f, 0x4355d70a, 0x44945dba}},
    {"5", "22", "23:50", "0", 1, {0x430e8000, 0x401cfe58, 0x3ea05ea9, 0x3d2e479b, 0x3eb6279c, 0xbc857469, 0x3d933181, 0x3d63a8ce, 0x41c16221, 0x404bf588, 0xbf0cc8a4, 0xbf1510d8, 0x3f7cb916, 0xc43728f7, 0x00000000, 0x80000000}},
    {"3", "5", "8:21", "-359", 1, {0x42810000, 0x3f8e1ed7, 0xbe2a5a79, 0x3d736c89, 0xbddafeae, 0x3d14c98c, 0xbe6f8b3b, 0xbe4a58d8, 0x4106fb7a, 0xbf6ed5c3, 0x3ed458d0, 0x3edaf5e1, 0x3f810691, 0x4410049a, 0xc3bd914c, 0x424231f7}},
    {"9", "27", "13:26", "0", 1, {0x43874000, 0x40950193, 0x3d0adbab, 0xbd847f20, 0xbcfc452a, 0x3d547238, 0x3dcf3cf5, 0x3e1cbb08, 0x415ded1e, 0x3efab59d, 0x3f31908c, 0x3f4438c2, 0x3f7f83c6, 0x446c24e1, 0x00000000, 0x00000000}},
    {"5", "31", "12:48", "65", 1, {0x43178000, 0x4026e8af, 0x3eb24202, 0x3d0cd1b4, 0x3ec3dc38, 0xbd01e3da, 0x3d904f0c, 0x3d1eba3e, 0x4151f6ca, 0x3e967eb8, 0x3f6fde3d, 0x3f9b6100, 0x3f7c55f1, 0x449b8e81, 0x4281638e, 0x3ea6f77d}},
    {"7", "17", "11:11", "771", 2, {0x43468000, 0x405ab072, 0x3ec6cd55, 0xbc9862ab, 0x3ebd472a, 0xbd5153b3, 0xbd3a449e, 0xbdc5cc28, 0x4135ee9a, 0xbe28b0b7, 0x3f74a5c6, 0x3fa2ccc7, 0x3f7bcdb3, 0x449dfcd5, 0x43a28d11, 0x43e94b66}},
    {"7", "19", "15:09", "1043", 3, {0x43488000, 0x405ce485, 0x3ec4c82f, 0xbcaaa535, 0x3eba1ddc, 0xbd493313, 0xbd4d5a1b, 0xbdcb4697, 0x41755b1c, 0x3f5f7f22, 0x3f31d0a0, 0x3f4491c5, 0x3f7bd6da, 0x4465b8fd, 0x432c1852, 0x449cbaea}},
    {"8", "20", "2:31", "-270", 2, {0x43688000, 0x408012dc, 0x3e8846ac, 0xbd4dbc1b, 0x3e5d1e51, 0x3b10f929, 0xbd731fa7, 0xbd6a1014, 0x402f95dd, 0xc01b1800, 0xbeef1438, 0xbef8bffe, 0x3f7d0349, 0xc41be0cc, 0xc354d52a, 0x42f4da84}},
    {"1", "28", "13:17", "-173", 1, {0x41e40000, 0x3efb308d, 0xbeb40c93, 0x3d069b41, 0xbea3392b, 0xbcbd71d4, 0xbe44ac53, 0xbe5c5a8e, 0x4155a262, 0x3eb53e3d, 0x3f089f22, 0x3f101d18, 0x3f81fddc, 0x443c1ab7, 0xc3309477, 0x40d6a85d}},
    {"8", "10", "14:40", "0", 1, {0x435e8000, 0x40752158, 0x3ea05eb3, 0xbd2e478a, 0x3e8a95c2, 0xbc8574b0, 0xbd933186, 0xbdb48eb2, 0x416dccd1, 0x3f3fd8c9, 0x3f3a2879, 0x3f506fbc, 0x3f7c8816, 0x4471d34f, 0x00000000, 0x00000000}},
    {"2", "27", "7:47", "7", 1, {0x426a0000, 0x3f80e663, 0xbe506558, 0x3d678f8e, 0xbe168174, 0x3ce2ca17, 0xbe7ba5ab, 0xbe5f4c68, 0x40fb2d34, 0xbf8b17a3, 0x3e91f25e, 0x3e93ffcb, 0x3f8139b9, 0x43c694ed, 0x40dfa50a, 0x3d1f8d25}},
    {"8", "5", "7:05", "156", 2, {0x43598000, 0x406f9f28, 0x3eaac928, 0xbd1c4136, 0x3e974101, 0xbccd9ee3, 0xbd948145, 0xbdc7e8fe, 0x40e8a18d, 0xbf9e835e, 0x3ed905c2, 0x3ee01c55, 0x3f7c53f8, 0x440cbb82, 0x4316255e, 0x415cf941}},
    {"8", "27", "15:41", "814", 3, {0x436f8000, 0x4083edfe, 0x3e6a4869, 0xbd5fe548, 0x3e324f17, 0x3c75524f, 0xbd2ac7ba, 0xbcdae64c, 0x417f0cbf, 0x3f840d18, 0x3f02a69a, 0x3f091ce5, 0x3f7d6738, 0x442ae4ab, 0x43064f5c, 0x44a67994}},
    {"4", "21", "22:29", "-11401", 3, {0x42df0000, 0x3ff5ae5d, 0x3e14e378, 0x3d7a6431, 0x3e537c84, 0x3d177a5f, 0xbc54877a, 0x3cc4b101, 0x41b654ac, 0x4034cf88, 0xbf21261b, 0xbf2e4f0d, 0x3f7e9754, 0xc454c41d, 0xc4eb2548, 0x466c4c96}},
    {"9", "5", "9:40", "-199", 1, {0x43788000, 0x4088e329, 0x3e348d16, 0xbd726fe4, 0x3defe23a, 0x3cf4d113, 0xbc160a86, 0x3ca9cbd0, 0x411f8ad4, 0xbf07f55f, 0x3f42933f, 0x3f5d0811, 0x3f7df600, 0x447fa0fe, 0xc34a7c51, 0x4092c049}},
    {"1", "19", "14:07", "0", 1, {0x419c0000, 0x3eabddda, 0xbec210c6, 0x3cbdf207, 0xbeb631a6, 0xbd101d92, 0xbe10b0fa, 0xbe34b85e, 0x41639640, 0x3f1510eb, 0x3eda1c2f, 0x3ee14fe9, 0x3f821f98, 0x4416745c, 0x00000000, 0x00000000}},
    {"9", "16", "10:22", "127", 1, {0x4381c000, 0x408ef25e, 0x3ddb1630, 0xbd80ddf1, 0x3d34707e, 0x3d344c49, 0x3d2ddafe, 0x3db113a4, 0x412bcb48, 0xbea946dc, 0x3f49dcd0, 0x3f688d6b, 0x3f7eb62c, 0x448562f1, 0x42fb4781, 0x3fdcd282}},
    {"11", "1", "12:20", "619", 2, {0x4398c000, 0x40a8493b, 0xbe4a2e6d, 0xbd69b7bb, 0xbe824e2e, 0x3cef50aa, 0x3e7a1f14, 0x3e8c0495, 0x414e40bd, 0x3e6ecf2f, 0x3f1c732a, 0x3f285148, 0x3f810baa, 0x445447c9, 0x4303b3bc, 0x4447579e}},
    {"12", "17", "10:30", "772", 3, {0x43afc000, 0x40c1a017, 0xbec8a500, 0xbc856351, 0xbed0fb35, 0xbd286574, 0x3dcf05df, 0x3d75a64a, 0x412d80e9, 0xbe9af497, 0x3ef1f5cf, 0x3efc0384, 0x3f8223f6, 0x4426f349, 0x42fec28f, 0x44aa818d}},
    {"2", "4", "1:44", "-23893", 3, {0x420e0000, 0x3f1c7153, 0xbea5fc1a, 0x3d227d5b, 0xbe91ac6f, 0xbc41c47a, 0xbe62e191, 0xbe6efdd9, 0x3fe4583c, 0xc02b2bf1, 0xbf5b7b7a, 0xbf83da78, 0x3f81dacf, 0xc496c6c9, 0xc5766585, 0x46b5cc20}},
    {"9", "11", "16:06", "-295", 1, {0x437e8000, 0x408c3146, 0x3e0e6cee, 0xbd7bc816, 0x3d9ef5d1, 0x3d1cc542, 0x3c90e266, 0x3d653675, 0x4183850a, 0x3f94c8d3, 0x3ebb0b53, 0x3ebf79f6, 0x3f7e5cc2, 0x43f68325, 0xc39b716d, 0x422df11b}},
    {"9", "12", "16:51", "0", 1, {0x437f8000, 0x408cbe4b, 0x3e07ec15, 0xbd7d1aed, 0x3d914ab4, 0x3d21e00d, 0x3cb83555, 0x3d7dfab8, 0x4189916c, 0x3fae1ead, 0x3e571542, 0x3e58b260, 0x3f7e6e63, 0x438dcf3f, 0x00000000, 0x00000000}},
};

// Names a case in failure messages.
void PrintTo(const FigureCase& c, std::ostream* out) {
  *out << "month " << c.month << ", day " << c.day << ", time \"" << c.time << "\", measured "
       << c.measured;
}

// Formats a bit pattern as eight hex digits followed by the value those bits hold, to nine
// significant digits. The tests compare these strings instead of raw integers so that a failure
// shows both the bits and a readable number; the hex part alone makes equal strings mean equal
// bits.
std::string describe(std::uint32_t bits) {
  char text[80];
  std::snprintf(text, sizeof text, "0x%08x (%.9g)", bits,
                static_cast<double>(std::bit_cast<Value>(bits)));
  return text;
}

class FiguresExact : public ::testing::TestWithParam<FigureCase> {};

// One full run per row: the four answers, then "0" at the next time prompt, which ends the run at
// the closing prompt.
TEST_P(FiguresExact, EveryStoredValueMatchesTheOracle) {
  const FigureCase& c = GetParam();
  ScriptedConsole console({c.month, c.day, c.time, c.measured, "0"});
  console.trace_statements();
  // ASSERT stops this case if the run ended any other way, because the stored values would then
  // come from an unfinished run.
  ASSERT_EQ(console.run(), ScriptedConsole::Outcome::closing_prompt);
  // No error report may be raised anywhere on the way.
  EXPECT_TRUE(console.reports().empty());

  const RunValues& v = console.values();
  for (std::size_t i = 0; i < field_count; ++i) {
    // Reads the field through its member pointer and reinterprets it as its 32 bits; the field
    // name goes into the failure message.
    const std::uint32_t actual = std::bit_cast<std::uint32_t>(v.*fields[i].value);
    EXPECT_EQ(describe(actual), describe(c.bits[i])) << fields[i].name;
  }
  // A single entry prints exactly one number, and it must carry the very bits of the stored
  // beam_normal_irradiance, not a differently rounded copy.
  ASSERT_EQ(console.numbers().size(), 1u);
  EXPECT_EQ(describe(std::bit_cast<std::uint32_t>(console.numbers()[0])),
            describe(c.bits[field_count - 1]))
      << "the printed figure";

  const auto& checks = console.checks();
  // True when the statement number is among those checks() recorded for this run, found by a
  // linear search.
  const auto ran = [&](std::uint32_t statement) {
    return std::find(checks.begin(), checks.end(), statement) != checks.end();
  };
  // Each of the three statements is checked both ways, so a run that passes through another
  // clearness branch as well as the expected one also fails.
  EXPECT_EQ(ran(47), c.clearness_range == 1);
  EXPECT_EQ(ran(49), c.clearness_range == 2);
  EXPECT_EQ(ran(51), c.clearness_range == 3);
}

// The entries of one run print the figures of separate runs: each date's
// cases, entered one after another in one run and each twice in a row (the
// second meets the altitude the first left behind), print the table's
// figures, bit for bit.
TEST(FiguresExactInOneRun, EntriesAfterOthersPrintTheSameFigures) {
  // Distinct dates in order of first appearance; std::find compares the pairs of strings by
  // content, and the table is small enough for a linear search per row.
  std::vector<std::pair<std::string, std::string>> dates;
  for (const FigureCase& c : cases) {
    const std::pair<std::string, std::string> date{c.month, c.day};
    if (std::find(dates.begin(), dates.end(), date) == dates.end()) dates.push_back(date);
  }
  for (const auto& [month, day] : dates) {
    SCOPED_TRACE("month " + month + ", day " + day);
    // Each run types its date once; every case of that date then follows as a time and a
    // measurement.
    std::vector<std::string> lines{month, day};
    std::vector<std::uint32_t> figures;
    for (const FigureCase& c : cases) {
      // c.month is a C string compared with a std::string, which compares the characters, not the
      // pointers.
      if (c.month != month || c.day != day) continue;
      // Each case goes in twice in a row, and its expected figure is pushed once per entry, so
      // figures stays in step with the numbers the run prints.
      for (int twice = 0; twice < 2; ++twice) {
        lines.insert(lines.end(), {c.time, c.measured});
        figures.push_back(c.bits[field_count - 1]);
      }
    }
    // "0" at the time prompt after the last entry ends the run at the closing prompt.
    lines.push_back("0");
    ScriptedConsole console(lines);
    ASSERT_EQ(console.run(), ScriptedConsole::Outcome::closing_prompt);
    EXPECT_TRUE(console.reports().empty());
    // One printed number per entry; ASSERT stops the date before the loop below could index past
    // either list.
    ASSERT_EQ(console.numbers().size(), figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
      // Entries are counted from 1 in the message, in the order they were typed.
      EXPECT_EQ(describe(std::bit_cast<std::uint32_t>(console.numbers()[i])), describe(figures[i]))
          << "entry " << i + 1;
    }
  }
}

// Builds each instance's name from its inputs and its index in cases: ':' becomes h, '-' becomes n
// and '.' becomes p, because test names take only letters, digits and underscores, and the
// appended index keeps every name distinct. Row 6, for example, becomes "m6d21t12h00gn100_6".
std::string case_name(const ::testing::TestParamInfo<FigureCase>& info) {
  std::string name = "m" + std::string(info.param.month) + "d" + info.param.day + "t" +
                     info.param.time + "g" + info.param.measured + "_" +
                     std::to_string(info.index);
  for (char& ch : name) {
    if (ch == ':') ch = 'h';
    if (ch == '-') ch = 'n';
    if (ch == '.') ch = 'p';
  }
  return name;
}

// Runs EveryStoredValueMatchesTheOracle once for every row of cases, each instance named by
// case_name.
INSTANTIATE_TEST_SUITE_P(OracleTable, FiguresExact, ::testing::ValuesIn(cases), case_name);

}  // namespace
}  // namespace radiation
