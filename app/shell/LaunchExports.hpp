#pragma once
// The two unattended exports the launch arguments ask for, run when the window comes on screen:
// "-exportPermit <folder>" (with "-permitAddress <address>") copies the permit documents into the folder,
// then writes the marker "fin"; "-exportBuild <file>" or else "-exportClip <file>" renders a video to the
// file, then writes the marker "<file>.fin". A marker holds "ok" only when everything asked for was made and
// copied, else "échec" (a clip video asked of a project without a clip included). Every copy replaces the file
// of the same name whole or not at all. Without their arguments both do nothing. Main thread; `finished` runs
// once each task is over (also when it had nothing to do).

#include <functional>

namespace tavrelo {

class AutomationExports;
class EditorStore;
class LaunchArgs;

void runPermitExport(const LaunchArgs& arguments, EditorStore& store, AutomationExports& exports,
                     std::function<void()> finished = nullptr);
void runVideoExport(const LaunchArgs& arguments, EditorStore& store, AutomationExports& exports,
                    std::function<void()> finished = nullptr);

} // namespace tavrelo
