#include "run_time_report.h"

#include <cstdio>

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include "toolkit_texts.h"
#include "qt_conversions.h"
#include "platform.h"

void ReportRunTimeError(const QString& title, const QString& message, QWidget* window)
{
    std::fprintf(stderr, "%s: run-time error: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
        qUtf8Printable(message));
    std::fflush(stderr);
    // Not exec(): a page cannot run a loop inside its own.
    auto* box = new QMessageBox(QMessageBox::Critical, title, fromUtf8(kRunTimeErrorHeading), QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(message);
    QObject::connect(box, &QDialog::finished, [] { EndEventLoop(kRunTimeErrorExitCode); });
    box->open();
}
