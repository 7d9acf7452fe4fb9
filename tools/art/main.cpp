// lumora-art: draws every picture the program loads at run time into a folder
// (normally the Images folder of the program folder).
#include "art/PictureFiles.h"
#include "art/Paint.h"
#include "art/Pictures.h"
#include "art/ProofSheet.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Prints each line to standard error under the program name; the caller chooses the exit code.
void fail(const QStringList &lines)
{
    for (const QString &line : lines)
        std::fprintf(stderr, "lumora-art: %s\n", qPrintable(line));
}

// Proofs are written straight as PNG rather than through writePictures, and a failure is reported
// and returned.
bool saveProof(const QImage &image, const QString &path)
{
    if (image.save(path, "png"))
        return true;
    fail({QStringLiteral("cannot write %1").arg(path)});
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Painting needs a GUI platform; unless one is already chosen, the offscreen plugin lets the
    // tool run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication rather than a core one is needed for fonts and text drawing on images.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumora-art"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the pictures of the Lumora program."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Folder that receives the pictures."));
    const QCommandLineOption sheetOption(QStringLiteral("sheet"),
                                         QStringLiteral("Also write a contact sheet of all pictures (PNG)."),
                                         QStringLiteral("file"));
    const QCommandLineOption previewOption(QStringLiteral("preview"),
                                           QStringLiteral("Also write the pictures put together as in the program (PNG)."),
                                           QStringLiteral("file"));
    parser.addOption(sheetOption);
    parser.addOption(previewOption);
    parser.process(app);
    // Exactly one folder is accepted; otherwise help is shown and the process exits with code 2.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    // Checked before anything is drawn; any missing family stops the run with code 1.
    const QStringList missing = art::missingFamilies();
    if (!missing.isEmpty()) {
        fail({QStringLiteral("missing fonts: %1 (install fonts-noto-cjk)").arg(missing.join(QStringLiteral(", ")))});
        return 1;
    }

    PictureSet pictures;
    addFramePictures(pictures);
    addToolBarPictures(pictures);
    addHomePictures(pictures);
    addTreePictures(pictures);
    addMessagePictures(pictures);
    addPracticePictures(pictures);
    addRecordPictures(pictures);
    addDataPictures(pictures);
    addExamPictures(pictures);
    // Problems from the drawing functions are read once all groups are drawn, and nothing is
    // written if there are any.
    if (!art::problems().isEmpty()) {
        fail(art::problems());
        return 1;
    }

    const QDir folder(parser.positionalArguments().constFirst());
    // The proofs below read these files back, so they are tried only after every picture was
    // written and checked without a problem.
    const QStringList problems = writePictures(pictures, folder);
    if (!problems.isEmpty()) {
        fail(problems);
        return 1;
    }

    bool ok = true;
    // saveProof is evaluated before && ok, so the preview is still written after a failed sheet.
    if (parser.isSet(sheetOption))
        ok = saveProof(contactSheet(pictures, folder), parser.value(sheetOption)) && ok;
    if (parser.isSet(previewOption))
        ok = saveProof(windowPreview(folder), parser.value(previewOption)) && ok;
    return ok ? 0 : 1;
}
