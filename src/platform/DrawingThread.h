#pragma once
// Qt's raster drawing and image scaling hand the pieces of a large fill to
// the global thread pool and wait until every piece is done. A pool thread
// that cannot be started (no address space left to the process) leaves its
// piece undone and the paint waiting for ever. So the pool gets one thread
// at launch, while there is room for it, keeps it for the program's life and
// never starts another: the pieces take their turns on it.

namespace orv {

// Called once, on the application's thread, before anything is drawn. False
// when no thread could be had within `boundMs`: the program cannot draw, nor
// end the usual way (the pool waits at the end for the piece it lost), so it
// ends at once (std::_Exit).
[[nodiscard]] bool KeepOneDrawingThread(int boundMs = 10000);

}  // namespace orv
