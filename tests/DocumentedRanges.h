// The range table of docs/reference.md ("Ranges of the controls' integer properties"), read by
// the suites that hold the registry, the reader and each toolkit to the same numbers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace lu::testing {

// "TClass.Property" -> (min, max); empty when the page cannot be read.
inline std::map<std::string, std::pair<std::int64_t, std::int64_t>> DocumentedRanges(const std::string& sourceDir) {
  std::ifstream in(sourceDir + "/docs/reference.md");
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> ranges;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line.find("Ranges") != std::string::npos;
    if (!inSection || line.rfind("| `T", 0) != 0) continue;
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) {
      cell.erase(std::remove(cell.begin(), cell.end(), '`'), cell.end());
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
      cells.push_back(cell);
    }
    if (cells.size() < 3) continue;
    std::int64_t min = 0, max = 0;
    std::string to;
    std::stringstream numbers(cells[2]);
    if (numbers >> min >> to >> max && to == "to") ranges[cells[0] + "." + cells[1]] = {min, max};
  }
  return ranges;
}

}  // namespace lu::testing
