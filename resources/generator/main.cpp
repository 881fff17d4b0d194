// Draws every picture and synthesises every sound of the catalog, writes them under
// their ids as PNG and 16-bit PCM WAV files, and lists them in a Qt resource file:
//
//   zandrel_artgen OUTDIR            OUTDIR/pictures/<id>.png, OUTDIR/sounds/<id>.wav,
//                                    OUTDIR/zandrel_art.qrc (written last)
//   zandrel_artgen --sheet FILE.png  every picture on one sheet, to look them over
//
// The build runs it; nothing it makes is kept in the repository.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QtEndian>

#include <cstdio>
#include <functional>
#include <map>

#include "Art.h"
#include "app/Catalog.h"

namespace {

// Pairs the stringified catalog name used to find the drawing or sound with the numeric id that
// names its output file.
struct Resource {
    const char* name;
    int id;
};

const std::vector<Resource>& pictureTable()
{
// Each catalog entry expands to a Resource built from its name and id. The third macro argument is
// ignored here.
#define ZANDREL_ART_PICTURE(name, id, mask) Resource{#name, id},
    static const std::vector<Resource> all{ZANDREL_PICTURES(ZANDREL_ART_PICTURE, none)};
#undef ZANDREL_ART_PICTURE
    return all;
}

const std::vector<Resource>& soundTable()
{
#define ZANDREL_ART_SOUND(name, id) Resource{#name, id},
    static const std::vector<Resource> all{ZANDREL_SOUNDS(ZANDREL_ART_SOUND)};
#undef ZANDREL_ART_SOUND
    return all;
}

// A card face name is "PIC_" followed by a rank letter and a suit letter.
QImage cardFaceByName(const QString& name)
{
    // A rank's index plus one gives 1 to 13. For example, "PIC_TD" gives T at index 9, so rank 10,
    // and D at index 3, so Suit(3).
    static const QString ranks = QStringLiteral("A23456789TJQK");
    static const QString suits = QStringLiteral("CSHD");
    if (name.size() != 6 || !name.startsWith(QLatin1String("PIC_")))
        return {};
    const qsizetype rank = ranks.indexOf(name[4]);
    const qsizetype suit = suits.indexOf(name[5]);
    if (rank < 0 || suit < 0)
        return {};
    return art::cardFace(int(rank) + 1, art::Suit(suit));
}

// A digit name is "PIC_" followed by the digit, and "mask" for its mask.
QImage digitByName(const QString& name)
{
    // Only one digit character is read. "PIC_7" gives the digit, "PIC_7mask" its mask, and
    // anything else after the digit, such as "PIC_7x", gives a null image.
    if (!name.startsWith(QLatin1String("PIC_")) || name.size() < 5 || !name[4].isDigit())
        return {};
    const QString rest = name.mid(5);
    const int n = name[4].digitValue();
    if (rest.isEmpty())
        return art::digit(n);
    return rest == QLatin1String("mask") ? art::digitMask(n) : QImage();
}

// A name is tried against the fixed table first, then as a card face, then as a digit. If none
// matches, the result is a null image, which both callers check or place.
QImage drawPicture(const QString& name)
{
    static const std::map<QString, std::function<QImage()>> others{
        {"PIC_BACK1", art::cardBack},
        {"PIC_4cards", art::crib},
        {"PIC_sheep", art::sheep},
        {"PIC_CribbageBoard", art::board},
        {"CribbageBoardMask", art::boardMask},
        {"BB_false", [] { return art::indicator(false); }},
        {"bb_true", [] { return art::indicator(true); }},
        {"PIC_GreenBack", [] { return art::feltCloth(QColor(28, 112, 58)); }},
        {"PIC_RedBack", [] { return art::feltCloth(QColor(150, 28, 34)); }},
        {"PIC_GoldBack", [] { return art::feltCloth(QColor(190, 142, 40)); }},
        {"PIC_tovik", art::woodenCloth},
        {"PIC_watercolor", art::watercolorCloth},
        {"PIC_Stars", art::starsCloth},
        {"PIC_tovik3", art::parquetCloth},
        {"PIC_perspective", art::perspectiveCloth},
    };
    const auto it = others.find(name);
    if (it != others.end())
        return it->second();
    const QImage face = cardFaceByName(name);
    return face.isNull() ? digitByName(name) : face;
}

QByteArray wav(const std::vector<int16_t>& samples)
{
    // Each 16-bit sample takes two bytes.
    const quint32 dataSize = quint32(samples.size() * 2);
    QByteArray out;
    auto put32 = [&out](quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); };
    auto put16 = [&out](quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); };
    out.append("RIFF");
    // The RIFF size counts everything after this field: "WAVE" (4) + the fmt chunk (24) + the data
    // header (8) = 36, plus the samples.
    put32(36 + dataSize);
    out.append("WAVEfmt ");
    put32(16);
    put16(1);                          // PCM
    put16(1);                          // mono
    put32(art::sampleRate);
    put32(art::sampleRate * 2);        // bytes per second
    put16(2);                          // bytes per frame
    put16(16);                         // bits per sample
    out.append("data");
    put32(dataSize);
    for (int16_t s : samples)
        put16(quint16(s));
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial file at path.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

int fail(const QString& message)
{
    // Returns 1 so that callers can pass it straight back as the exit status.
    std::fprintf(stderr, "zandrel_artgen: %s\n", qPrintable(message));
    return 1;
}

int writeAll(const QString& outDir)
{
    QDir dir(outDir);
    if (!dir.mkpath(QStringLiteral("pictures")) || !dir.mkpath(QStringLiteral("sounds")))
        return fail(QStringLiteral("cannot make folders in ") + outDir);
    // The resource list is built up in memory and written only after every picture and sound has
    // been saved. Since the first failure returns early, a .qrc on disk means the whole run
    // succeeded.
    QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/\">\n");
    for (const Resource& r : pictureTable()) {
        const QImage image = drawPicture(QLatin1String(r.name));
        // Files are named by numeric id, not by catalog name.
        const QString file = QStringLiteral("pictures/%1.png").arg(r.id);
        if (image.isNull())
            return fail(QStringLiteral("no drawing for ") + QLatin1String(r.name));
        if (!image.save(dir.filePath(file), "PNG"))
            return fail(QStringLiteral("cannot write ") + dir.filePath(file));
        qrc += QStringLiteral("    <file>%1</file>\n").arg(file);
    }
    for (const Resource& r : soundTable()) {
        const std::vector<int16_t> samples = art::sound(QLatin1String(r.name));
        const QString file = QStringLiteral("sounds/%1.wav").arg(r.id);
        if (samples.empty())
            return fail(QStringLiteral("no sound for ") + QLatin1String(r.name));
        if (!writeFile(dir.filePath(file), wav(samples)))
            return fail(QStringLiteral("cannot write ") + dir.filePath(file));
        qrc += QStringLiteral("    <file>%1</file>\n").arg(file);
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");
    if (!writeFile(dir.filePath(QStringLiteral("zandrel_art.qrc")), qrc.toUtf8()))
        return fail(QStringLiteral("cannot write the resource list"));
    return 0;
}

// Every picture at its own size on a grey sheet, in catalog order, to look them over.
int writeSheet(const QString& path)
{
    const int width = 1800;
    std::vector<std::pair<QPoint, QImage>> placed;
    int x = 8, y = 8, rowHeight = 0;
    for (const Resource& r : pictureTable()) {
        QImage image = drawPicture(QLatin1String(r.name));
        // When the next picture would cross the 8 px right margin, it starts a new row below the
        // tallest picture of the current one.
        if (x + image.width() > width - 8) {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        placed.emplace_back(QPoint(x, y), image);
        x += image.width() + 8;
        rowHeight = std::max(rowHeight, image.height());
    }
    // The sheet's height is known only after the layout pass, so pictures are placed first and
    // drawn afterwards.
    QImage sheet(width, y + rowHeight + 8, QImage::Format_RGB32);
    sheet.fill(QColor(96, 110, 96));
    QPainter p(&sheet);
    for (const auto& [at, image] : placed)
        p.drawImage(at, image);
    // The painter must end before the image is saved, so that all drawing has reached the sheet.
    p.end();
    return sheet.save(path) ? 0 : fail(QStringLiteral("cannot write ") + path);
}

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so the tool runs in a build without a display, while an
    // explicit QT_QPA_PLATFORM is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // Fonts are loaded before any drawing because the digits are laid out in DejaVu Sans.
    if (!art::loadFonts())
        return fail(QStringLiteral("the DejaVu fonts are missing (fonts-dejavu-core)"));
    // Exactly two arguments, "--sheet FILE", make a proof sheet. A single argument is the output
    // folder, and anything else prints the usage.
    if (args.size() == 3 && args[1] == QLatin1String("--sheet"))
        return writeSheet(args[2]);
    if (args.size() == 2)
        return writeAll(args[1]);
    return fail(QStringLiteral("usage: zandrel_artgen OUTDIR | --sheet FILE.png"));
}
