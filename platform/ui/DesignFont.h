#pragma once

#include <QFont>
#include <QStringList>

// The face the forms were laid out in. Their captions were measured in Arial
// (Helvetica where there is no Arial); where neither is installed, a face with
// the same metrics is asked for by its own name (Liberation Sans, which the
// set-up installs), so a caption needs the room it was designed with. The
// font configuration's aliases are not relied on: they differ between
// machines, and without a metric-compatible face they give a much wider one.
class DesignFont
{
public:
    // The installed families to ask for, in order of preference; the designed
    // names alone when none of them is installed.
    static QStringList families();
    // The face at a size in design pixels.
    static QFont font(int pixelSize, bool bold = false);
};
