#include "engine/core/ThreadPriority.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

void LowerThisThreadsPriority() {
#ifdef __linux__
    // Linux keeps a nice value per thread: this one alone is lowered.
    setpriority(PRIO_PROCESS, id_t(gettid()), 19);
#endif
}

}  // namespace engine
