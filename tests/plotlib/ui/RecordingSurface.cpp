/*
 * Implements the recording surface's two helpers: one picks out the recorded calls with a given
 * operation name, the other flattens polygon points into an x,y,x,y argument list.
 */
#include "tests/plotlib/ui/RecordingSurface.h"

std::vector<RecordingSurface::Call> RecordingSurface::of(const std::string &op) const
{
    std::vector<Call> out;
    for (const auto &c : calls)
        if (c.op == op)
            out.push_back(c);
    return out;
}

std::vector<double> RecordingSurface::flat(const std::vector<QPointF> &p)
{
    std::vector<double> out;
    for (const auto &q : p) {
        out.push_back(q.x());
        out.push_back(q.y());
    }
    return out;
}
