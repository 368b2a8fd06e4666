// libjpeg reports errors through a callback that must not return. The trap turns that into a
// longjmp back to the one routine that armed it; that routine holds no objects with destructors,
// and its caller raises the exception after libjpeg has unwound.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace host {

struct TJpegErrorTrap {
  jpeg_error_mgr Manager{};  // first member: libjpeg's err pointer is the trap's address
  std::jmp_buf Jump{};
  char Message[JMSG_LENGTH_MAX]{};
  bool Truncated = false;    // the data ended before the image did
};

// Installs the trap as the error manager of a compressor or decompressor; call before create.
jpeg_error_mgr* ArmJpegErrorTrap(TJpegErrorTrap& trap);

// Springs the trap of a compressor or decompressor with a message of our own.
[[noreturn]] void RaiseJpegError(j_common_ptr info, const char* message);

}  // namespace host
