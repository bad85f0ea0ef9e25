#pragma once

#include <QString>

// Web addresses the program opens: the help site, the product site and the remote-support tool.
// They are workstation settings in Ayarlar.ini, section [Adresler] (keys YardimSitesi, UrunSitesi,
// UzaktanDestek), so no address of the maker is fixed in the program. Empty when not set.
namespace ProgramAddresses {

QString helpSite();
QString productSite();
QString remoteSupport();

// The central bank's web site, where the daily exchange rates come from: key TCMB of the same
// section; unlike the others it has a default, "https://www.tcmb.gov.tr", used when not set.
QString centralBank();

// The help page of a window: its component name without "Frm_", "_" as "-", ".html".
QString helpPage(const QString &windowName);

} // namespace ProgramAddresses
