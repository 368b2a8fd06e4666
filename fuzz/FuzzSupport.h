// What the fuzz targets share: the entry point each one defines, the demo's class registry,
// the pixel budget that keeps one input quick, and the way a target reports a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/core/Classes.h"
#include "host/streaming/PropertyRegistry.h"

// Each target defines it; libFuzzer, or FuzzDriver.cpp without it, calls it once an input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace glassfuzz {

// The framework's, the two controls' and the demo form's classes, registered once.
const host::TClassRegistry& DemoRegistry();

// Inputs may describe forms and controls as large as the framework allows; painting one
// that large takes seconds and gigabytes, which finds nothing but slows the search. Forms
// whose controls together hold more pixels than this are read and stored, not painted.
inline constexpr long long kPaintBudgetPixels = 2'000'000;
bool WithinPaintBudget(const host::TComponent& root);

// The input broke a promise of the code under test: says which and stops the process, so
// that libFuzzer (or the regression run) records the input.
[[noreturn]] void Fault(std::string_view what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace glassfuzz
