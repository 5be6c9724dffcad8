#pragma once

#include "platform/core/VArray.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

namespace sandrill {


// The pre-analysis CSV file: the curves that the assigned logs allow,
// computed afresh from the raw log and the parameters (porosities from the
// density, neutron as loaded, sonic and NMR logs; shale volumes from gamma ray,
// SP and neutron-density; apparent Rw from each porosity with Rt), one line
// per row against depth. Which columns appear depends only on the assigned
// curves, never on the plot window's check boxes; an RWA column appears only
// with an Rt curve, so that every declared column carries values.
class PreAnalysisCsvWriter
{
public:
    struct Input
    {
        const VArray2D<double> *log = nullptr; // column 0 depth
        // Columns of the assigned curves; not above 0 = not assigned.
        double colGR = -99, colSP = -99, colRHOB = -99, colNPHI = -99, colDT = -99, colNMR = -99, colRT = -99;
        double rhoFluid = 1.0, rhoMatrix = 2.65;
        double gr0 = 0, gr100 = 100, sp0 = 0, sp100 = 100;
        double npShale = 0.45, dpShale = 0.03;
        double dtMatrix = 55.5, dtWater = 189;
        double waterA = 0.62, waterM = 2.15;
        QString wellName;
        std::int64_t top = 1, bottom = 0; // rows written, both included

        // The loaded log, its assignments and the parameters now in force.
        static Input fromGlobals(const QString &wellName, std::int64_t top, std::int64_t bottom);
    };

    // Line 3 of the file for these assignments ("Depth,PHID,...").
    static QByteArray header(const Input &in);

    // Writes through QSaveFile (an earlier file survives a failed write);
    // false with a message on failure. A row or column that the log does not
    // have throws VFailure before anything is written.
    static bool write(const QString &path, const Input &in, QString *error);
    static QByteArray bytes(const Input &in);
    static bool writeTo(QIODevice &device, const Input &in);
};

} // namespace sandrill
