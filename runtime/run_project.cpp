#include "run_project.h"

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QThreadPool>

#include "destroyed_window_watch.h"
#include "form_window.h"
#include "project_descriptor.h"
#include "run_time_error.h"
#include "run_time_report.h"
#include "session_environment.h"
#include "startup_messages.h"
#include "toolkit_translator.h"
#include "visible_display.h"
#include "wayland_session.h"
#include "qt_conversions.h"

int RunWindow(const ProjectDescriptor& project, const WindowFactory& makeWindow)
{
    // Qt never sees the real command line, so toolkit options given there
    // change nothing. QApplication keeps references to both.
    static int argc = 1;
    static std::string programName;
    programName = project.executableName;
    static char* argv[] = {programName.data(), nullptr};
    const SessionEnvironment session;
    StartupMessages startup(project.noDisplayLine);
    QApplication application(argc, argv);
    // Qt's raster engine splits a fill of many spans (any line taller than
    // about 100 px) among its global pool's threads, up to one per core. The
    // window's few such lines gain nothing from more than one, and each
    // thread keeps its stack and heap arena resident.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    if (session.removeMadeRuntimeFolder())
        startup.dropMessagesStartingWith(QStringLiteral("QStandardPaths: "));
    startup.passOn();
    if (!ToolkitCanShowWindows())
        ExitWithoutVisibleDisplay(project.noDisplayLine);
    LeaveWindowFramesToCompositor();
    ToolkitTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QCoreApplication::setApplicationName(fromUtf8(project.name));
    QCoreApplication::setApplicationVersion(fromUtf8(project.version));
    QCoreApplication::setOrganizationDomain(fromUtf8(project.organisationDomain));
    QGuiApplication::setDesktopFileName(fromUtf8(project.desktopFileName));
    // Pixels as they are: no image reader, so no plugins probed and no
    // decoder paged in.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(toQImage(project.icon))));
    QLocale::setDefault(QLocale(fromUtf8(project.localeName)));
    const QString title = fromUtf8(project.title);

    const std::unique_ptr<FormWindow> made = makeWindow();
    FormWindow& window = *made;
    try {
        window.load();
    } catch (const RunTimeError& error) {
        ReportRunTimeError(title, QString::fromUtf8(error.what()));
        return EndRun(kRunTimeErrorExitCode);
    }
    QObject::connect(&window, &FormWindow::runTimeError, &window, [&](const QString& message) {
        ReportRunTimeError(title, message, &window);
        QCoreApplication::exit(kRunTimeErrorExitCode);
    });
    window.show();
    const DestroyedWindowWatch watch(window);
    return EndRun(QApplication::exec());
}

void RunProject(const ProjectDescriptor& project)
{
    std::exit(RunWindow(project, project.startWindow));
}
