-- Central database: SMS settings, the SMS queue and log, SMS templates, the e-mail sender accounts,
-- the report templates and the report heading settings.
-- Every piece between "GO" lines is sent to the server as one statement.

-- SMS settings, also read by the SMS service of the main machine. One row: the settings window
-- deletes all rows and inserts one without naming `Id`, so the key takes its default 1.
-- `UserName`, `Password` and `Hash` are stored scrambled.
CREATE TABLE IF NOT EXISTS `sms_ayarlar` (
  `Id`             INT NOT NULL DEFAULT 1,
  `UserName`       VARCHAR(255)  NULL DEFAULT NULL,
  `Password`       VARCHAR(255)  NULL DEFAULT NULL,
  `Hash`           VARCHAR(255)  NULL DEFAULT NULL,
  `Baslik`         VARCHAR(1000) NULL DEFAULT NULL COMMENT 'sender titles joined with #',
  `ArizaKayit`     TINYINT NOT NULL DEFAULT 0,
  `ArizaBasla`     TINYINT NOT NULL DEFAULT 0,
  `ArizaBitis`     TINYINT NOT NULL DEFAULT 0,
  `BakimBasla`     TINYINT NOT NULL DEFAULT 0,
  `BakimBitis`     TINYINT NOT NULL DEFAULT 0,
  `BakimPlan`      TINYINT NOT NULL DEFAULT 0,
  `BakimPlanGun`   VARCHAR(10)   NULL DEFAULT NULL COMMENT 'days before the planned maintenance, as typed',
  `BakimPlanSaat`  VARCHAR(5)    NULL DEFAULT NULL COMMENT 'hh:nn',
  `CariFatura`     TINYINT NOT NULL DEFAULT 0,
  `CariTahsilat`   TINYINT NOT NULL DEFAULT 0,
  `CariBakiye`     TINYINT NOT NULL DEFAULT 0,
  `CariBakiyeGun`  VARCHAR(10)   NULL DEFAULT NULL COMMENT 'day of the month, as typed',
  `CariBakiyeSaat` VARCHAR(5)    NULL DEFAULT NULL COMMENT 'hh:nn',
  PRIMARY KEY (`Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- SMS queue and log, one row per message and number. The program inserts rows with `RaporId` 0;
-- the SMS service sends them and writes `RaporId`, `GonderimId` and `GonderimTarihi` back.
-- The dates are texts: `GonderimTarihi` is emptied again by a resend request.
CREATE TABLE IF NOT EXISTS `sms_mesaj` (
  `MesajId`        INT NOT NULL AUTO_INCREMENT,
  `RaporId`        INT NOT NULL DEFAULT 0 COMMENT '0 waiting, >0 sent, <0 failed',
  `SMSTipi`        INT NOT NULL DEFAULT 0,
  `KayitId`        INT NOT NULL DEFAULT 0,
  `Sirket`         VARCHAR(64)  NULL DEFAULT NULL COMMENT 'company database that queued the message',
  `CariId`         INT NOT NULL DEFAULT 0,
  `CariTipi`       INT NOT NULL DEFAULT 0,
  `Numara`         VARCHAR(20)  NULL DEFAULT NULL,
  `Baslik`         VARCHAR(100) NULL DEFAULT NULL,
  `Mesaj`          TEXT NULL,
  `IslemTarihi`    VARCHAR(10)  NULL DEFAULT NULL COMMENT 'yyyy-MM-dd',
  `ileriTarih`     VARCHAR(25)  NULL DEFAULT NULL COMMENT 'yyyy-MM-dd hh:nn; 1980-01-01 00:00 = at once',
  `GonderimId`     VARCHAR(50)  NULL DEFAULT NULL,
  `GonderimTarihi` VARCHAR(19)  NULL DEFAULT NULL COMMENT 'yyyy-MM-dd hh:nn:ss or empty',
  `Sonuc`          INT NOT NULL DEFAULT -1 COMMENT '-1 unknown, 0 waiting, 1 delivered, 2 not delivered',
  `SonucAck`       VARCHAR(50)  NULL DEFAULT NULL,
  PRIMARY KEY (`MesajId`),
  KEY `ix_sms_mesaj_RaporId` (`RaporId`),
  KEY `ix_sms_mesaj_KayitId` (`KayitId`, `SMSTipi`, `Sirket`),
  KEY `ix_sms_mesaj_CariId` (`CariId`),
  KEY `ix_sms_mesaj_GonderimId` (`GonderimId`),
  KEY `ix_sms_mesaj_GonderimTarihi` (`GonderimTarihi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- SMS templates; `SablonTipi` is the SMS type the template is for. At most one template per type
-- has `Varsayilan` 1 (the program clears the others when it saves a default).
CREATE TABLE IF NOT EXISTS `sms_sablon` (
  `SablonId`   INT NOT NULL AUTO_INCREMENT,
  `SablonTipi` INT NOT NULL DEFAULT 0,
  `SablonAdi`  VARCHAR(100) NULL DEFAULT NULL,
  `Baslik`     VARCHAR(100) NULL DEFAULT NULL,
  `Icerik`     TEXT NULL,
  `Varsayilan` TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`SablonId`),
  KEY `ix_sms_sablon_SablonTipi` (`SablonTipi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- E-mail sender accounts, written by `eposta_ayarlar_iu`. `KullaniciAdi` and `Sifre` are stored
-- scrambled. The sender name is unique: the automatic fault e-mail finds its account by it.
CREATE TABLE IF NOT EXISTS `eposta_ayarlar` (
  `EPostaId`     INT NOT NULL AUTO_INCREMENT,
  `GonderenAdi`  VARCHAR(100) NULL DEFAULT NULL,
  `EPostaAdi`    VARCHAR(255) NULL DEFAULT NULL,
  `KullaniciAdi` VARCHAR(255) NULL DEFAULT NULL,
  `Sifre`        VARCHAR(255) NULL DEFAULT NULL,
  `STMPSunucu`   VARCHAR(255) NULL DEFAULT NULL,
  `Port`         INT NOT NULL DEFAULT 0,
  `UseSSL`       TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`EPostaId`),
  UNIQUE KEY `uq_eposta_ayarlar_GonderenAdi` (`GonderenAdi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Databases installed while the sender name had a plain index.
ALTER TABLE `eposta_ayarlar` DROP INDEX IF EXISTS `ix_eposta_ayarlar_GonderenAdi`,
  ADD UNIQUE KEY IF NOT EXISTS `uq_eposta_ayarlar_GonderenAdi` (`GonderenAdi`)
GO

-- Report templates: any number of named templates per report type, each name once per type (two
-- workstations adding the same name at once: the second gets error 1062). `Rapor` is the report
-- engine's saved template; empty until the template is first designed.
CREATE TABLE IF NOT EXISTS `raporlar` (
  `RaporId`   INT NOT NULL AUTO_INCREMENT,
  `RaporAdi`  VARCHAR(255) NULL DEFAULT NULL,
  `RaporTipi` INT NOT NULL DEFAULT 0,
  `Rapor`     LONGTEXT NULL,
  PRIMARY KEY (`RaporId`),
  UNIQUE KEY `uq_raporlar_RaporTipi_RaporAdi` (`RaporTipi`, `RaporAdi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Report heading settings and the base template, one row (key always 1). `Logo` holds the file
-- extension, "|" and the image file's bytes, so it is binary.
CREATE TABLE IF NOT EXISTS `raporayar` (
  `Id`        INT NOT NULL DEFAULT 1,
  `LogoEkle`  TINYINT NOT NULL DEFAULT 1,
  `Logo`      LONGBLOB NULL,
  `AdresEkle` TINYINT NOT NULL DEFAULT 1,
  `Adres`     TEXT NULL,
  `RaporBos`  LONGTEXT NULL,
  PRIMARY KEY (`Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
