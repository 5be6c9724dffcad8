#include "sandrill/core/export/ResultsRecompute.h"

#include "platform/core/MemoryTuning.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"

#include <array>
#include <utility>

namespace sandrill {

QString ResultsRecompute::run(ResultsRows &out)
{
    auto &va = GlobalData_VX_LogAnalysis;
    // Every array that the five steps rebuild. The engine only works on the
    // global arrays, so the shown results are swapped aside while it runs and
    // swapped back afterwards (swaps move no data). The input arrays stay: the
    // steps read the run's where they are of the log loaded now, else the
    // engine builds them again in their place.
    const std::array<VArray<double> *, 13> written = {&va.LA_vsh, &va.LA_phi,  &va.LA_Gasflag, &va.LA_SW,
                                                      &va.LA_Perm, &va.LA_TOCden, &va.LA_TOCson, &va.LA_Pay,
                                                      &va.LA_PV,  &va.LA_HPV,  &va.LA_KH,       &va.LA_OOIP,
                                                      &va.LA_GIIP};
    std::array<VArray<double>, 13> shown;
    for (std::size_t i = 0; i < written.size(); ++i)
        std::swap(shown[i], *written[i]);
    // The shown arrays back; what the steps computed and the files do not
    // write goes, its pages back to the system (the kept heap would hold them).
    auto restore = [&] {
        for (std::size_t i = 0; i < written.size(); ++i) {
            std::swap(shown[i], *written[i]);
            MemoryTuning::giveBack(std::move(shown[i].vec()));
        }
    };

    QString refused;
    try {
        refused = LogAnalysisEngine::shared().runRowSteps();
    } catch (...) {
        restore();
        throw;
    }
    out.vsh = std::move(va.LA_vsh);
    out.phi = std::move(va.LA_phi);
    out.gasflag = std::move(va.LA_Gasflag);
    out.sw = std::move(va.LA_SW);
    out.perm = std::move(va.LA_Perm);
    out.tocDen = std::move(va.LA_TOCden);
    out.tocSon = std::move(va.LA_TOCson);
    out.pay = std::move(va.LA_Pay);
    restore();
    return refused;
}

} // namespace sandrill
