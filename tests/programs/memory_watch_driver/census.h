// Who holds the memory that the firmware handed out after the watch began: the boot services that
// allocate and free are wrapped, each block is noted with the code that asked for it, and a report
// sums what is still held by each image, named by the firmware file that it was loaded from:
//   memory census: 690 blocks, 0 not noted
//   memory census: image 6A1EE763-... pool 16541223 in 556, pages 3080192 in 47, events 2
#pragma once

namespace orvo::test {

void StartCensus();
void ReportCensus();

}  // namespace orvo::test
