#pragma once
#include <QByteArray>
#include <QString>

// Builds an encrypted bank from a source into a program folder's
// data/Lm_Data.db3. Fails the calling test when the source does not build.
void buildBankInto(const QString &programFolder, const QString &sourcePath);
// The same from JSON text (written to a temporary file first).
void buildBankFromJson(const QString &programFolder, const QByteArray &json);

// A file of the source tree, e.g. sourceFile("tests/fixtures/small_bank.json").
QString sourceFile(const QString &relative);
