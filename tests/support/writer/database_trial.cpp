// A program of the tests that runs the start's check of a database file in
// a process of its own whose address space may grow by no more than a given
// amount once it has started, as on a machine short of memory. It is built
// without the sanitizers: their shadow memory takes more address space than
// any such limit leaves.
//
//   database_trial FILE HEADROOM_MB
//       checks FILE as the start does (its journal rolled back once the trial
//       proved it sound) under the limit; says "taken" or "refused: <why>",
//       then "memory <bytes> disk <bytes>" of the trial's pages at their
//       peak. Exits 0 when taken, 1 when refused, 3 when the limit cannot be
//       set; a trial that aborts ends as the abort does.
#include "AddressLimit.h"
#include "platform/DatabaseFiles.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: database_trial FILE HEADROOM_MB\n", stderr);
        return 2;
    }
    if (!LimitAddressSpace(std::atoll(argv[2]))) {
        std::perror("setrlimit");
        return 3;
    }
    orv::TrialUse used;
    orv::DatabaseFileSteps steps;
    steps.Tried = [&used](const orv::TrialUse& use) { used = use; };
    const orv::DatabaseFileResult checked = orv::CheckDatabaseFile(QString::fromLocal8Bit(argv[1]), {}, false, steps);
    if (checked)
        std::puts("taken");
    else
        std::printf("refused: %s\n", checked.message.toUtf8().constData());
    std::printf("memory %lld disk %lld\n", static_cast<long long>(used.memoryPeak),
                static_cast<long long>(used.diskPeak));
    return checked ? 0 : 1;
}
