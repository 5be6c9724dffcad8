#include "sandrill/core/export/ResultsRecompute.h"

#include "platform/core/MemoryTuning.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"

#include <utility>
#include <vector>

namespace sandrill {

QString ResultsRecompute::run(ResultsRows &out)
{
    auto &va = GlobalData_VX_LogAnalysis;
    auto &engine = LogAnalysisEngine::shared();
    // Where nothing has changed since the run that wrote the shown results,
    // the steps would write them again bit for bit, but for the porosities and
    // gas flags the run's column sums rewrote: only those are computed, the
    // files read the others where they stand. Thirteen arrays of the log's
    // length computed again took about 100 MB more at the export's peak.
    const bool shownNow = engine.rowStepsShownNow();
    // Every array that the steps run here rebuild. The engine only works on
    // the global arrays, so the shown results are swapped aside while it runs
    // and swapped back afterwards (swaps move no data). The input arrays stay:
    // the steps read the run's where they are of the log loaded now, else the
    // engine builds them again in their place.
    std::vector<VArray<double> *> written = {&va.LA_phi, &va.LA_Gasflag};
    if (!shownNow)
        written.insert(written.end(), {&va.LA_vsh, &va.LA_SW, &va.LA_Perm, &va.LA_TOCden, &va.LA_TOCson, &va.LA_Pay,
                                       &va.LA_PV, &va.LA_HPV, &va.LA_KH, &va.LA_OOIP, &va.LA_GIIP});
    std::vector<VArray<double>> shown(written.size());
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
        if (shownNow)
            engine.runPorosityStep();
        else
            refused = engine.runRowSteps();
    } catch (...) {
        restore();
        throw;
    }
    out.phi = std::move(va.LA_phi);
    out.gasflag = std::move(va.LA_Gasflag);
    if (!shownNow) {
        out.vsh = std::move(va.LA_vsh);
        out.sw = std::move(va.LA_SW);
        out.perm = std::move(va.LA_Perm);
        out.tocDen = std::move(va.LA_TOCden);
        out.tocSon = std::move(va.LA_TOCson);
        out.pay = std::move(va.LA_Pay);
    }
    restore();
    if (shownNow) {
        out.vsh.readInPlace(va.LA_vsh);
        out.sw.readInPlace(va.LA_SW);
        out.perm.readInPlace(va.LA_Perm);
        out.tocDen.readInPlace(va.LA_TOCden);
        out.tocSon.readInPlace(va.LA_TOCson);
        out.pay.readInPlace(va.LA_Pay);
    }
    return refused;
}

} // namespace sandrill
