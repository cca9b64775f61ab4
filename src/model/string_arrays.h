#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The class library's arrays of counted strings and of 32-bit unsigned values; copies copy every
// element.
class CStringArrayEx : public std::vector<std::string> {
public:
  using std::vector<std::string>::vector;
};

class CDWordArrayEx : public std::vector<std::uint32_t> {
public:
  using std::vector<std::uint32_t>::vector;
};
