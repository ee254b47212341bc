#include "tests/data/SdPicture.h"

#include "engine/ActiveDancers.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace sdpicture {

int ButtonOf(const QString& name) {
    static const std::map<QString, int> buttons = {
        {QStringLiteral("ALL"), engine::ActALL},     {QStringLiteral("HEADS"), engine::ActHD},
        {QStringLiteral("SIDES"), engine::ActSD},    {QStringLiteral("CENTERS"), engine::ActCT},
        {QStringLiteral("ENDS"), engine::ActEND},    {QStringLiteral("BOYS"), engine::ActBS},
        {QStringLiteral("GIRLS"), engine::ActGS},    {QStringLiteral("BEAUS"), engine::ActBX},
        {QStringLiteral("BELLES"), engine::ActBL},   {QStringLiteral("LEADERS"), engine::ActOUTF},
        {QStringLiteral("TRAILERS"), engine::ActINF}, {QStringLiteral("COUPLES"), engine::ActCPL}};
    const auto it = buttons.find(name);
    return it == buttons.end() ? -1 : it->second;
}

std::vector<int> Ranks(const std::vector<int>& values) {
    std::vector<int> distinct;
    for (int v : values)
        if (std::none_of(distinct.begin(), distinct.end(), [v](int d) { return std::abs(d - v) < 100; }))
            distinct.push_back(v);
    std::sort(distinct.begin(), distinct.end());
    std::vector<int> ranks;
    for (int v : values)
        ranks.push_back(static_cast<int>(std::find_if(distinct.begin(), distinct.end(),
                                                      [v](int d) { return std::abs(d - v) < 100; }) -
                                         distinct.begin()));
    return ranks;
}

std::vector<int> Halves(const std::vector<int>& values) {
    const int middle = (*std::min_element(values.begin(), values.end()) + *std::max_element(values.begin(), values.end())) / 2;
    std::vector<int> out;
    for (int v : values) out.push_back(v < middle ? 0 : 1);
    return out;
}

QString Picture(const sequences::Floor& floor, int formID, bool sidesStarted, bool squeezed) {
    std::vector<int> xs, ys;
    for (const auto& d : floor) {
        xs.push_back(d.x);
        ys.push_back(d.y);
    }
    const bool squared = formID == SquaredSet && squeezed;
    const std::vector<int> cx = squared && sidesStarted ? Halves(xs) : Ranks(xs);
    const std::vector<int> ry = squared && !sidesStarted ? Halves(ys) : Ranks(ys);
    QStringList tokens(8);
    for (size_t k = 0; k < floor.size(); ++k) {
        const QString& code = floor[k].code;
        const int sex = code.left(1).toInt(), couple = code.mid(1, 1).toInt();
        const int f = ((floor[k].facing % 32) + 32) % 32;
        const QChar face = f % 8 != 0 ? u'?' : QStringLiteral("NWSE").at(f / 8);   // 0 north, 8 west, 16 south, 24 east
        const int index = (couple - 1) * 2 + (sex == 1 ? 0 : 1);
        if (index >= 0 && index < 8) tokens[index] = QStringLiteral("%1%2%3").arg(cx[k]).arg(ry[k]).arg(face);
    }
    return tokens.join(u' ');
}

QString Differences(const QString& want, const QString& got) {
    static const char* names[] = {"1B", "1G", "2B", "2G", "3B", "3G", "4B", "4G"};
    const QStringList w = want.split(u' '), g = got.split(u' ');
    QStringList out;
    for (int k = 0; k < 8; ++k)
        if (w.value(k) != g.value(k)) out << QStringLiteral("%1 %2 (want %3)").arg(QLatin1String(names[k]), g.value(k), w.value(k));
    return out.join(QStringLiteral(", "));
}

}  // namespace sdpicture
