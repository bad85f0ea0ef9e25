-- Company database: staff records beside the staff table itself: the numbered form pads handed
-- out to staff, and the staff account of earnings and payments.
-- Every piece between "GO" lines is sent to the server as one statement.

-- Form pads: one row per numbered form (EvrakTipi 1 collection receipt, 2 invoice, 3 fault form,
-- 4 maintenance form) handed to a staff member. A form number exists once per type and series.
-- KayitTarih stays '0000-00-00' while the form is unused; the year carry-over moves exactly those
-- rows, so the column has that value as its default and never holds NULL.
CREATE TABLE IF NOT EXISTS `per_evraktakip` (
  `EvrakId`     INT NOT NULL AUTO_INCREMENT,
  `EvrakTipi`   INT NOT NULL DEFAULT 0,
  `EvrakSeri`   VARCHAR(20) NOT NULL DEFAULT '',
  `EvrakNo`     INT NOT NULL DEFAULT 0,
  `PerId`       INT NOT NULL DEFAULT 0 COMMENT 'staff member the form was handed to',
  `ZimmetTarih` DATE NULL DEFAULT NULL,
  `KayitId`     INT NOT NULL DEFAULT 0 COMMENT 'record the form was used for; 0 while unused',
  `KayitTarih`  DATE NOT NULL DEFAULT '0000-00-00',
  `KayitPerId`  INT NOT NULL DEFAULT 0 COMMENT 'staff member who used it',
  `CariId`      INT NOT NULL DEFAULT 0,
  `TesisId`     INT NOT NULL DEFAULT 0,
  `Durum`       INT NOT NULL DEFAULT 0 COMMENT '1 with the staff member, 2 given to the customer, 3 cancelled',
  `Aciklama`    VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`EvrakId`),
  UNIQUE KEY `uq_per_evraktakip_evrak` (`EvrakTipi`, `EvrakSeri`, `EvrakNo`),
  KEY `ix_per_evraktakip_PerId` (`PerId`),
  KEY `ix_per_evraktakip_KayitId` (`KayitId`),
  KEY `ix_per_evraktakip_KayitPerId` (`KayitPerId`),
  KEY `ix_per_evraktakip_CariId` (`CariId`),
  KEY `ix_per_evraktakip_TesisId` (`TesisId`),
  KEY `ix_per_evraktakip_KayitTarih` (`KayitTarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Staff account: KayitTipi 0 carry-over, 1 earning (Borc), 2 payment (Alacak). A payment out of a
-- cash box holds the id of its cash movement (ch_kasahareket, kind 22) in KayitId.
CREATE TABLE IF NOT EXISTS `personel_hareket` (
  `PerHareketId` INT NOT NULL AUTO_INCREMENT,
  `PerId`        INT NOT NULL DEFAULT 0,
  `Tarih`        DATE NULL DEFAULT NULL,
  `MakbuzNo`     VARCHAR(50) NULL DEFAULT NULL,
  `KayitTipi`    INT NOT NULL DEFAULT 0,
  `KayitId`      INT NOT NULL DEFAULT 0,
  `Borc`         DOUBLE NOT NULL DEFAULT 0,
  `Alacak`       DOUBLE NOT NULL DEFAULT 0,
  `Aciklama`     VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (`PerHareketId`),
  KEY `ix_personel_hareket_PerId` (`PerId`, `Tarih`),
  KEY `ix_personel_hareket_KayitId` (`KayitId`),
  KEY `ix_personel_hareket_Tarih` (`Tarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Positions reported by the staff's phones; the year carry-over copies the rows of the new year.
CREATE TABLE IF NOT EXISTS `personel_gps` (
  `Id`        INT NOT NULL AUTO_INCREMENT,
  `PerId`     INT NOT NULL DEFAULT 0,
  `CihazId`   VARCHAR(250) NULL DEFAULT NULL COMMENT 'serial number of the reporting device',
  `Tarih`     DATETIME NULL DEFAULT NULL,
  `Latitude`  DOUBLE NOT NULL DEFAULT 0,
  `Longitude` DOUBLE NOT NULL DEFAULT 0,
  `Accuracy`  DOUBLE NOT NULL DEFAULT 0,
  PRIMARY KEY (`Id`),
  KEY `ix_personel_gps_PerId` (`PerId`, `Tarih`),
  KEY `ix_personel_gps_Tarih` (`Tarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Fixed assets handed to staff, kept through the web gateway's fixed-asset page; the program only
-- carries them over to the next year.
CREATE TABLE IF NOT EXISTS `demirbas` (
  `DemirbasId`  INT NOT NULL AUTO_INCREMENT,
  `DemirbasKod` VARCHAR(50) NULL DEFAULT NULL,
  `DemirbasAdi` VARCHAR(255) NULL DEFAULT NULL,
  `SeriNo`      VARCHAR(100) NULL DEFAULT NULL,
  `PerId`       INT NOT NULL DEFAULT 0,
  `Tarih`       DATE NULL DEFAULT NULL,
  `Aciklama`    TEXT NULL,
  PRIMARY KEY (`DemirbasId`),
  KEY `ix_demirbas_PerId` (`PerId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- History of the fixed assets: who received or returned what, and when.
CREATE TABLE IF NOT EXISTS `demirbas_log` (
  `LogId`      INT NOT NULL AUTO_INCREMENT,
  `DemirbasId` INT NOT NULL DEFAULT 0,
  `PerId`      INT NOT NULL DEFAULT 0,
  `Tarih`      DATETIME NULL DEFAULT NULL,
  `Islem`      VARCHAR(50) NULL DEFAULT NULL,
  `Aciklama`   TEXT NULL,
  PRIMARY KEY (`LogId`),
  KEY `ix_demirbas_log_DemirbasId` (`DemirbasId`),
  KEY `ix_demirbas_log_PerId` (`PerId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
