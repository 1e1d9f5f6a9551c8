#pragma once

namespace tarvo {

// Hands memory that is free again back to the system (glibc keeps freed
// pages of a worksheet in its heap otherwise). Does nothing elsewhere.
void trimWorkingSet();

} // namespace tarvo
