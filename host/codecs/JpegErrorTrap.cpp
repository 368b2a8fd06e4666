#include "host/codecs/JpegErrorTrap.h"

#include <jerror.h>

namespace host {

namespace {

TJpegErrorTrap& TrapOf(j_common_ptr info) {
  return *reinterpret_cast<TJpegErrorTrap*>(info->err);
}

[[noreturn]] void LeaveOnError(j_common_ptr info) {
  TJpegErrorTrap& trap = TrapOf(info);
  (*info->err->format_message)(info, trap.Message);
  std::longjmp(trap.Jump, 1);
}

// Every warning is fatal: each says the data is corrupt (cut short, bytes where a marker
// belongs, a bad code or progression), and the library would go on to invent the parts of the
// image it could not read. Trace messages (level 0 and up) are dropped.
void FilterMessage(j_common_ptr info, int level) {
  if (level != -1) return;
  if (info->err->msg_code == JWRN_JPEG_EOF) TrapOf(info).Truncated = true;
  LeaveOnError(info);
}

void DiscardOutput(j_common_ptr) {}

}  // namespace

void RaiseJpegError(j_common_ptr info, const char* message) {
  TJpegErrorTrap& trap = TrapOf(info);
  std::snprintf(trap.Message, sizeof trap.Message, "%s", message);
  std::longjmp(trap.Jump, 1);
}

jpeg_error_mgr* ArmJpegErrorTrap(TJpegErrorTrap& trap) {
  jpeg_error_mgr* manager = jpeg_std_error(&trap.Manager);
  manager->error_exit = LeaveOnError;
  manager->emit_message = FilterMessage;
  manager->output_message = DiscardOutput;
  return manager;
}

}  // namespace host
