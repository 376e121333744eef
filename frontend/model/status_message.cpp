/*
 * Maps a non-zero engine status code to the text of its critical message box, adding the disk
 * advice to the two codes about file access.
 */
#include "status_message.h"

namespace tarsel {
namespace {

constexpr const char* kDiskAdvice =
    "Make sure the disk is not full or write-protected.\rIf the problem persist contact the "
    "authors.";

}  // namespace

std::string StatusMessage(int32_t status) {
  if (status == -1000)
    return std::string("Fatal error, cannot open korvexdll.log!\r") + kDiskAdvice;
  if (status == -1001 || status == -1002)
    return "Micro instruction or program file cannot be found.";
  if (status == -1003)
    return "Too many nested (or recusive) quantum programs.";
  if (status >= -24 && status <= -20)
    return "Check on norm failed\rPlease contact the authors.";
  if (status == -30)
    return std::string("Error accessing qubit%%.out!\r") + kDiskAdvice;
  if (status >= -19 && status <= -1)
    return "Syntax error in micro instructions";
  // Any code outside the ranges above, including 0 and every positive code, yields an empty text.
  return {};
}

}  // namespace tarsel
