-- Central database: the program settings shared by all companies (`ayarlar`), the service firm's own
-- data (`firmabilgisi`) and the remote backup targets used by the backup service of the main machine
-- (`yedekleme`).
-- Every piece between "GO" lines is sent to the server as one statement.

-- One row. The settings window deletes all rows and inserts one without naming `AyarId`, so the key
-- takes its default 1: the table can never hold a second row, and the installer's row (also key 1)
-- is not added again once the window has saved. Flags and "Oto" switches hold 1 (on) or 0 (off).
-- The "Son..." columns hold the next value that the numbering proposes.
CREATE TABLE IF NOT EXISTS `ayarlar` (
  `AyarId`              INT NOT NULL DEFAULT 1,
  -- charge codes: stock codes of the three reserved stock rows (service, fault, maintenance)
  `HzmKod`              VARCHAR(50)  NULL DEFAULT NULL,
  `HzmAck`              VARCHAR(255) NULL DEFAULT NULL,
  `ArzKod`              VARCHAR(50)  NULL DEFAULT NULL,
  `ArzAck`              VARCHAR(255) NULL DEFAULT NULL,
  `BkmKod`              VARCHAR(50)  NULL DEFAULT NULL,
  `BkmAck`              VARCHAR(255) NULL DEFAULT NULL,
  `KdvOran`             INT NOT NULL DEFAULT 0 COMMENT 'default VAT rate, whole percent',
  -- numbering: on/off, series, next number
  `OtoCariKod`          TINYINT NOT NULL DEFAULT 0,
  `SonCariKod`          BIGINT NOT NULL DEFAULT 0,
  `OtoTesisSicil`       TINYINT NOT NULL DEFAULT 0,
  `SonTesisSicil`       BIGINT NOT NULL DEFAULT 0,
  `OtoTedarikKod`       TINYINT NOT NULL DEFAULT 0,
  `SonTedarikKod`       BIGINT NOT NULL DEFAULT 0,
  `OtoMontajKod`        TINYINT NOT NULL DEFAULT 0,
  `SonMontajKod`        BIGINT NOT NULL DEFAULT 0,
  `OtoSozBakimKod`      TINYINT NOT NULL DEFAULT 0,
  `SonSozBakimKod`      BIGINT NOT NULL DEFAULT 0,
  `OtoStokKod`          TINYINT NOT NULL DEFAULT 0,
  `SonStokKod`          BIGINT NOT NULL DEFAULT 0,
  `OtoFaturaNo`         TINYINT NOT NULL DEFAULT 0,
  `SonFaturaSeri`       VARCHAR(20)  NULL DEFAULT NULL,
  `SonFaturaNo`         BIGINT NOT NULL DEFAULT 0,
  `OtoEFaturaNo`        TINYINT NULL DEFAULT 0,
  `SonEFaturaSeri`      VARCHAR(5)   NULL DEFAULT '',
  `SonEFaturaNo`        BIGINT UNSIGNED NULL DEFAULT NULL,
  `OtoIrsaliyeNo`       TINYINT NOT NULL DEFAULT 0,
  `SonIrsaliyeSeri`     VARCHAR(20)  NULL DEFAULT NULL,
  `SonIrsaliyeNo`       BIGINT NOT NULL DEFAULT 0,
  `OtoArizaFisNo`       TINYINT NOT NULL DEFAULT 0,
  `SonArizaFisSeri`     VARCHAR(20)  NULL DEFAULT NULL,
  `SonArizaFisNo`       BIGINT NOT NULL DEFAULT 0,
  `OtoBakimFisNo`       TINYINT NOT NULL DEFAULT 0,
  `SonBakimFisSeri`     VARCHAR(20)  NULL DEFAULT NULL,
  `SonBakimFisNo`       BIGINT NOT NULL DEFAULT 0,
  `OtoTahsilatKod`      TINYINT NOT NULL DEFAULT 0,
  `SonTahsilatKod`      BIGINT NOT NULL DEFAULT 0,
  -- general switches
  `StokMinUyari`        TINYINT NOT NULL DEFAULT 0,
  `OtoBakimEkle`        TINYINT NOT NULL DEFAULT 0,
  `TeknikEksiklik`      TINYINT NOT NULL DEFAULT 0,
  `CokluFatura`         TINYINT NOT NULL DEFAULT 0,
  `CokluIrsaliye`       TINYINT NOT NULL DEFAULT 0,
  `OzetRaporGoster`     TINYINT NOT NULL DEFAULT 0,
  `OtoTesisBarkod`      TINYINT NOT NULL DEFAULT 0,
  `TesisBarkodTip`      INT NOT NULL DEFAULT 0 COMMENT '0 one general barcode per site, 1 barcodes per elevator part',
  `BarkodTip`           VARCHAR(10)  NULL DEFAULT NULL COMMENT 'letters of the parts with barcodes: M, K, U',
  `DovizKurDurum`       TINYINT NOT NULL DEFAULT 0,
  `OtoSMSGonder`        TINYINT NOT NULL DEFAULT 1,
  -- outside web module (stored only)
  `OtoWebGonder`        TINYINT NOT NULL DEFAULT 0,
  `WebServerURL`        VARCHAR(255) NULL DEFAULT NULL,
  `WebCodec`            VARCHAR(255) NULL DEFAULT NULL COMMENT 'access code of the web module',
  `MobilKontrol`        VARCHAR(255) NULL DEFAULT NULL,
  -- money display
  `KurusHane`           INT NOT NULL DEFAULT 2 COMMENT 'decimals of money fields, 0-9',
  `KurusFormat`         VARCHAR(30)  NULL DEFAULT '0.00',
  `SozlesmeOtoPasifEt`  TINYINT NOT NULL DEFAULT 0,
  -- automatic e-mail when a site has more than two faults
  `ArizaEPostaGonder`   INT NULL DEFAULT 0,
  `ArizaEPostaGonderen` VARCHAR(255) NULL DEFAULT NULL COMMENT 'GonderenAdi of an eposta_ayarlar account',
  `ArizaEPostaAlan`     VARCHAR(255) NULL DEFAULT NULL,
  `EFaturaMobil`        BIGINT UNSIGNED NULL DEFAULT NULL,
  PRIMARY KEY (`AyarId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- One row, written by `firmabilgisi_iu` (updates the row when there is one). The e-invoice
-- credentials and the API key may be stored scrambled, hence their width.
CREATE TABLE IF NOT EXISTS `firmabilgisi` (
  `FirmaId`           INT NOT NULL AUTO_INCREMENT,
  `FirmaAdi`          VARCHAR(255) NULL DEFAULT NULL,
  `YetkiliAdi`        VARCHAR(100) NULL DEFAULT NULL,
  `Unvani`            VARCHAR(100) NULL DEFAULT NULL,
  `Departman`         VARCHAR(100) NULL DEFAULT NULL,
  `Telefon1`          VARCHAR(30)  NULL DEFAULT NULL,
  `Telefon2`          VARCHAR(30)  NULL DEFAULT NULL,
  `Fax`               VARCHAR(30)  NULL DEFAULT NULL,
  `Adres`             VARCHAR(255) NULL DEFAULT NULL,
  `Ilce`              VARCHAR(50)  NULL DEFAULT NULL,
  `Il`                VARCHAR(50)  NULL DEFAULT NULL,
  `VDaire`            VARCHAR(100) NULL DEFAULT NULL,
  `VNo`               VARCHAR(20)  NULL DEFAULT NULL,
  `Web`               VARCHAR(255) NULL DEFAULT NULL,
  `EPosta`            VARCHAR(255) NULL DEFAULT NULL,
  `IBAN`              VARCHAR(50)  NULL DEFAULT NULL,
  `MERSIS`            VARCHAR(50)  NULL DEFAULT NULL,
  -- electronic invoice: series and last numbers, provider login, gateway key, switches
  `EFaturaSeri`       VARCHAR(10)  NULL DEFAULT NULL,
  `EArsivSeri`        VARCHAR(10)  NULL DEFAULT NULL,
  `EFaturaNo`         VARCHAR(20)  NULL DEFAULT NULL COMMENT 'last e-invoice number of the series',
  `EArsivNo`          VARCHAR(20)  NULL DEFAULT NULL COMMENT 'last e-archive number of the series',
  `EFaturaUser`       VARCHAR(255) NULL DEFAULT NULL,
  `EFaturaPassword`   VARCHAR(255) NULL DEFAULT NULL,
  `EFaturaApiKey`     VARCHAR(255) NULL DEFAULT NULL,
  `EFaturaGonder`     TINYINT NULL DEFAULT 0,
  `EFaturaAl`         TINYINT NULL DEFAULT 0,
  `EFaturaWebService` VARCHAR(255) NULL DEFAULT 'https://pb.elogo.com.tr/PostboxService.svc',
  -- display style sheets and the cached list of registered e-invoice users
  `EFaturaXSLT`       LONGTEXT NULL,
  `EArsivXSLT`        LONGTEXT NULL,
  `EFaturaGIBXSLT`    LONGTEXT NULL,
  `EFaturaXSLTID`     VARCHAR(36)  NULL DEFAULT NULL,
  `EArsivXSLTID`      VARCHAR(36)  NULL DEFAULT NULL,
  `EFaturaGIBUsers`   LONGTEXT NULL,
  PRIMARY KEY (`FirmaId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Remote backup targets, edited in the settings window and worked off by the backup service of the
-- main machine. `Pass` is stored scrambled; `ZipSifre` has the same room for a protected value.
-- The defaults are those of a new target in the window.
CREATE TABLE IF NOT EXISTS `yedekleme` (
  `Id`          INT NOT NULL AUTO_INCREMENT,
  `TanimAdi`    VARCHAR(100) NULL DEFAULT NULL,
  `Tip`         INT NOT NULL DEFAULT 0 COMMENT '0 Yerel, 1 Ftp, 2 SSH, 3 Google Drive, 4 Dropbox',
  `Sunucu`      VARCHAR(255) NULL DEFAULT NULL,
  `Port`        INT NOT NULL DEFAULT 21,
  `User`        VARCHAR(100) NULL DEFAULT NULL,
  `Pass`        VARCHAR(255) NULL DEFAULT NULL,
  `Klasor`      VARCHAR(255) NULL DEFAULT NULL,
  `Gunler`      VARCHAR(50)  NULL DEFAULT '0=1&1=1&2=1&3=1&4=1&5=1&6=1' COMMENT 'd=v joined by &, d 0 Monday .. 6 Sunday',
  `Saat`        VARCHAR(5)   NULL DEFAULT '00:00' COMMENT 'hh:nn',
  `Silgun`      INT NOT NULL DEFAULT 30,
  `ZipSifre`    VARCHAR(255) NULL DEFAULT NULL,
  `ZipAciklama` VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (`Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
