#pragma once
// The settings of the whole process, made once at launch, first thing in
// main(): the program's, and the test and benchmark programs' too, so that
// they run as the program does. (The drawing thread, kept once the
// application object exists, is the other: DrawingThread.h.)

namespace orv {

// glibc's fast bins off. glibc keeps small freed blocks aside, unmerged, and
// merges them all at some later call: after the release of a million of them
// a pause of 70-190 ms; after a 200k-row search's close a pause five times
// the longest without them, and 215 MB left held against 58 MB. Without them
// each block merges as it is freed, inside its slice of ReleaseInSlices;
// paints and imports are no slower.
void SetProcessSettings();

}  // namespace orv
