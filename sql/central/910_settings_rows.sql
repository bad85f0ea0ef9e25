-- Central database: the single settings row and the single firm row that an installation starts
-- with. Both are written with key 1 and INSERT IGNORE, so running the script again changes nothing
-- once the rows exist, whatever the windows have saved into them since.
-- Every piece between "GO" lines is sent to the server as one statement.

-- Settings: the three charge codes with their descriptions, VAT 20 %, money with two decimals, all
-- automatic numbering off with every counter at 1 (the first proposed number), all optional
-- features off. `OtoSMSGonder` is always 1.
INSERT IGNORE INTO `ayarlar` (
  `AyarId`,
  `HzmKod`, `HzmAck`, `ArzKod`, `ArzAck`, `BkmKod`, `BkmAck`, `KdvOran`,
  `OtoCariKod`, `SonCariKod`, `OtoTesisSicil`, `SonTesisSicil`, `OtoTedarikKod`, `SonTedarikKod`,
  `OtoMontajKod`, `SonMontajKod`, `OtoSozBakimKod`, `SonSozBakimKod`, `OtoStokKod`, `SonStokKod`,
  `OtoFaturaNo`, `SonFaturaSeri`, `SonFaturaNo`,
  `OtoEFaturaNo`, `SonEFaturaSeri`, `SonEFaturaNo`,
  `OtoIrsaliyeNo`, `SonIrsaliyeSeri`, `SonIrsaliyeNo`,
  `OtoArizaFisNo`, `SonArizaFisSeri`, `SonArizaFisNo`,
  `OtoBakimFisNo`, `SonBakimFisSeri`, `SonBakimFisNo`,
  `OtoTahsilatKod`, `SonTahsilatKod`,
  `StokMinUyari`, `OtoBakimEkle`, `TeknikEksiklik`, `CokluFatura`, `CokluIrsaliye`, `OzetRaporGoster`,
  `OtoTesisBarkod`, `TesisBarkodTip`, `BarkodTip`, `DovizKurDurum`, `OtoSMSGonder`,
  `OtoWebGonder`, `WebServerURL`, `WebCodec`, `MobilKontrol`,
  `KurusHane`, `KurusFormat`, `SozlesmeOtoPasifEt`,
  `ArizaEPostaGonder`, `ArizaEPostaGonderen`, `ArizaEPostaAlan`, `EFaturaMobil`
) VALUES (
  1,
  'HZM', 'Hizmet Bedeli', 'ARZ', 'Arıza Servis Ücreti', 'BKM', 'Bakım Ücreti', 20,
  0, 1, 0, 1, 0, 1,
  0, 1, 0, 1, 0, 1,
  0, '', 1,
  0, '', 1,
  0, '', 1,
  0, '', 1,
  0, '', 1,
  0, 1,
  0, 0, 0, 0, 0, 0,
  0, 0, '', 0, 1,
  0, '', '', '',
  2, '#,##0.00', 0,
  0, '', '', 0
)
GO

-- The service firm: one row with every field empty. The firm name stays empty on purpose, so that
-- nothing prints or sends a made-up name; the company-information window asks for it on the first
-- save ("Firma Adı Giriniz!"). The e-invoice counters start at 0 (the next number is 1) and the
-- provider's service address takes the column default. The row is added only while the table is
-- empty, so a firm row saved earlier under another key is never joined by a second one.
INSERT IGNORE INTO `firmabilgisi` (
  `FirmaId`, `FirmaAdi`, `EFaturaSeri`, `EArsivSeri`, `EFaturaNo`, `EArsivNo`, `EFaturaGonder`, `EFaturaAl`
)
SELECT 1, '', '', '', '0', '0', 0, 0 FROM DUAL
WHERE NOT EXISTS (SELECT 1 FROM `firmabilgisi`)
GO
