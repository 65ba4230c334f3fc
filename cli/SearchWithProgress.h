// A stored search run in slices to its end or to the most solutions asked
// for, with the live progress line and its estimate of the time left.
#pragma once

#include "Progress.h"

#include <cstdint>
#include <ostream>

// `packer`: the plain search's packer or a problem's, stepped `budget` steps
// a slice; `estimate`: what Update(packer, seconds, share) turns into the
// words of the time left (SearchEstimate.h, or a problem's).
template <class Packer, class Estimate>
void SearchWithProgress(Packer& packer, Estimate& estimate, std::int32_t maxSolutions, std::int32_t budget,
                        std::ostream& err, bool showProgress)
{
    Progress progress(err, showProgress);
    for (std::int32_t count = 0; count != -1 && count < maxSolutions;) {
        count = packer.Step(budget);
        if (progress.Enabled()) {
            const double share = packer.GetProgress();
            progress.Update(packer.GetSolutionCount(), share,
                            estimate.Update(packer, progress.Seconds(), share).value_or(""));
        }
    }
}
