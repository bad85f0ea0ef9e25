-- Company database: sites (elevator installations) with their special fees, barcodes, technical
-- features and visiting order; maintenance offers and contracts with their clause templates;
-- accredited inspection bodies, their inspectors and the annual inspection reports of sites.

-- Sites
CREATE TABLE IF NOT EXISTS `tesis` (
  `TesisId` INT NOT NULL AUTO_INCREMENT,
  `CariId` INT NOT NULL DEFAULT 0,
  `TesisKodu` VARCHAR(50) NULL DEFAULT NULL,
  `ProjeKodu` VARCHAR(50) NULL DEFAULT NULL,
  `TesisAdi` VARCHAR(100) NULL DEFAULT NULL,
  `BolgeId` INT NOT NULL DEFAULT 0,
  `Adres` VARCHAR(1000) NULL DEFAULT NULL,
  `CaddeId` INT NOT NULL DEFAULT 0,
  `MahalleId` INT NOT NULL DEFAULT 0,
  `IlceId` INT NOT NULL DEFAULT 0,
  `IlId` INT NOT NULL DEFAULT 0,
  `UlkeId` INT NOT NULL DEFAULT 0,
  `PostaKodu` VARCHAR(30) NULL DEFAULT NULL,
  -- registration number: empty or "0" while numbering is off, so it is indexed, not unique
  `SicilNo` VARCHAR(30) NULL DEFAULT NULL,
  `KimlikNo` VARCHAR(50) NULL DEFAULT NULL,
  `TesisTipId` INT NOT NULL DEFAULT 0,
  `Sinif` INT NOT NULL DEFAULT 0,
  `MarkaId` INT NOT NULL DEFAULT 0,
  `TipId` INT NOT NULL DEFAULT 0,
  `Daire` INT NOT NULL DEFAULT 0,
  `Durak` INT NOT NULL DEFAULT 0,
  -- stop names joined with "|"
  `DurakList` TEXT NULL,
  `Kapasite` INT NOT NULL DEFAULT 0,
  `Hiz` DOUBLE NOT NULL DEFAULT 0,
  `Anahtar` INT NOT NULL DEFAULT 0,
  -- the installation standard's text (not its code id)
  `Standart` VARCHAR(255) NULL DEFAULT NULL,
  `MontajYili` INT NOT NULL DEFAULT 0,
  `DovizId` INT NOT NULL DEFAULT 0,
  `BakimUcret` DOUBLE NOT NULL DEFAULT 0,
  `ServisUcret` DOUBLE NOT NULL DEFAULT 0,
  `BakimPerId` INT NOT NULL DEFAULT 0,
  `ArizaPerId` INT NOT NULL DEFAULT 0,
  -- maintenance months "01=1|02=1|...|12=0"; empty means every month
  `BakimAyList` VARCHAR(100) NULL DEFAULT NULL,
  `Garanti` INT NOT NULL DEFAULT 0,
  `GarantiTarih` DATE NULL DEFAULT NULL,
  `KontrolTarih` DATE NULL DEFAULT NULL,
  -- inspection label: 0 none, 1 green, 2 blue, 3 yellow, 4 red
  `KontrolRenk` INT NOT NULL DEFAULT 0,
  `CE` INT NOT NULL DEFAULT 0,
  `NoBody` VARCHAR(50) NULL DEFAULT NULL,
  `NoBodyFirma` VARCHAR(255) NULL DEFAULT NULL,
  `SeriNo` VARCHAR(50) NULL DEFAULT NULL,
  `Latitude` DOUBLE NOT NULL DEFAULT 0,
  `Longitude` DOUBLE NOT NULL DEFAULT 0,
  `Accuracy` DOUBLE NOT NULL DEFAULT 0,
  `SozlesmeNo` VARCHAR(50) NULL DEFAULT NULL,
  `SBaslama` DATE NULL DEFAULT NULL,
  `SBitis` DATE NULL DEFAULT NULL,
  -- termination date; 2050-01-01 while the contract is in force
  `SFesih` DATE NULL DEFAULT '2050-01-01',
  -- 1 contract in force, 0 terminated (no fault or maintenance may be recorded)
  `DurumBakim` INT NOT NULL DEFAULT 0,
  `DurumBakimAck` VARCHAR(255) NULL DEFAULT NULL,
  -- 1 fault service may be given; a new site allows it
  `DurumAriza` INT NOT NULL DEFAULT 1,
  `DurumArizaAck` VARCHAR(255) NULL DEFAULT NULL,
  -- 2 under follow-up, 3 out of service
  `DurumServisDisi` INT NOT NULL DEFAULT 0,
  `DurumServisDisiAck` VARCHAR(255) NULL DEFAULT NULL,
  `YTcKimlik` VARCHAR(20) NULL DEFAULT NULL,
  `YetkiliAdi` VARCHAR(100) NULL DEFAULT NULL,
  `YUnvan` VARCHAR(100) NULL DEFAULT NULL,
  `YTelefon` VARCHAR(30) NULL DEFAULT NULL,
  `YCep` VARCHAR(30) NULL DEFAULT NULL,
  `YFax` VARCHAR(30) NULL DEFAULT NULL,
  `YEPosta` VARCHAR(100) NULL DEFAULT NULL,
  `Aciklama` TEXT NULL,
  PRIMARY KEY (`TesisId`),
  KEY `ix_tesis_CariId` (`CariId`),
  KEY `ix_tesis_BolgeId` (`BolgeId`),
  KEY `ix_tesis_CaddeId` (`CaddeId`),
  KEY `ix_tesis_MahalleId` (`MahalleId`),
  KEY `ix_tesis_IlceId` (`IlceId`),
  KEY `ix_tesis_IlId` (`IlId`),
  KEY `ix_tesis_UlkeId` (`UlkeId`),
  KEY `ix_tesis_TesisTipId` (`TesisTipId`),
  KEY `ix_tesis_Sinif` (`Sinif`),
  KEY `ix_tesis_MarkaId` (`MarkaId`),
  KEY `ix_tesis_TipId` (`TipId`),
  KEY `ix_tesis_DovizId` (`DovizId`),
  KEY `ix_tesis_BakimPerId` (`BakimPerId`),
  KEY `ix_tesis_ArizaPerId` (`ArizaPerId`),
  KEY `ix_tesis_SicilNo` (`SicilNo`),
  KEY `ix_tesis_TesisKodu` (`TesisKodu`),
  KEY `ix_tesis_ProjeKodu` (`ProjeKodu`),
  KEY `ix_tesis_KimlikNo` (`KimlikNo`),
  KEY `ix_tesis_TesisAdi` (`TesisAdi`),
  KEY `ix_tesis_SFesih` (`SFesih`),
  KEY `ix_tesis_SBitis` (`SBitis`),
  KEY `ix_tesis_GarantiTarih` (`GarantiTarih`),
  KEY `ix_tesis_KontrolTarih` (`KontrolTarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Special maintenance fees of a site for a period (first day of a month to last day of a month)
CREATE TABLE IF NOT EXISTS `tesis_bakimucret` (
  `BakimUcretId` INT NOT NULL AUTO_INCREMENT,
  `TesisId` INT NOT NULL DEFAULT 0,
  `BaslamaTarihi` DATE NULL DEFAULT NULL,
  `BitisTarihi` DATE NULL DEFAULT NULL,
  `Ucret` DOUBLE NOT NULL DEFAULT 0,
  `Aciklama` VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (`BakimUcretId`),
  KEY `ix_tesis_bakimucret_TesisId` (`TesisId`, `BaslamaTarihi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Site barcodes scanned by the mobile devices; kind 0 general (G), 1 cabin and landing doors (U),
-- 2 pit and shaft (K), 3 machine room (M). A barcode number belongs to one site only.
CREATE TABLE IF NOT EXISTS `tesis_barkod` (
  `BarkodId` INT NOT NULL AUTO_INCREMENT,
  `TesisId` INT NOT NULL DEFAULT 0,
  `BarkodTipi` INT NOT NULL DEFAULT 0,
  `BarkodNo` VARCHAR(50) NULL DEFAULT NULL,
  `Aciklama` VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (`BarkodId`),
  UNIQUE KEY `uq_tesis_barkod_BarkodNo` (`BarkodNo`),
  KEY `ix_tesis_barkod_TesisId` (`TesisId`, `BarkodTipi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Technical feature definitions: groups, their criteria (with the elevator types they apply to),
-- brands of a group and models of a brand. Rows are never removed: Sil = 1 marks a deleted one.
CREATE TABLE IF NOT EXISTS `tesis_ozellik_grup` (
  `GrupId` INT NOT NULL AUTO_INCREMENT,
  `GrupAdi` VARCHAR(100) NULL DEFAULT NULL,
  `Sira` INT NOT NULL DEFAULT 0,
  `Sil` TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`GrupId`),
  KEY `ix_tesis_ozellik_grup_Sira` (`Sira`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `tesis_ozellik_kriter` (
  `KriterId` INT NOT NULL AUTO_INCREMENT,
  `GrupId` INT NOT NULL DEFAULT 0,
  `KriterAdi` VARCHAR(255) NULL DEFAULT NULL,
  -- 1: CE certified safety component (serial, certificate and notified-body numbers)
  `CE` TINYINT NOT NULL DEFAULT 0,
  -- allowed values joined with "|"; empty means free text
  `DegerlerList` TEXT NULL,
  `Sira` INT NOT NULL DEFAULT 0,
  `Sil` TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`KriterId`),
  KEY `ix_tesis_ozellik_kriter_GrupId` (`GrupId`, `Sira`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Elevator types (code type 9) a criterion applies to
CREATE TABLE IF NOT EXISTS `tesis_ozellik_kritertip` (
  `KriterId` INT NOT NULL DEFAULT 0,
  `AsansorTipi` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`KriterId`, `AsansorTipi`),
  KEY `ix_tesis_ozellik_kritertip_AsansorTipi` (`AsansorTipi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `tesis_ozellik_marka` (
  `MarkaId` INT NOT NULL AUTO_INCREMENT,
  `GrupId` INT NOT NULL DEFAULT 0,
  `MarkaAdi` VARCHAR(100) NULL DEFAULT NULL,
  `Sira` INT NOT NULL DEFAULT 0,
  `Sil` TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`MarkaId`),
  KEY `ix_tesis_ozellik_marka_GrupId` (`GrupId`, `Sira`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `tesis_ozellik_model` (
  `ModelId` INT NOT NULL AUTO_INCREMENT,
  `MarkaId` INT NOT NULL DEFAULT 0,
  `ModelAdi` VARCHAR(100) NULL DEFAULT NULL,
  `Sira` INT NOT NULL DEFAULT 0,
  `Sil` TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`ModelId`),
  KEY `ix_tesis_ozellik_model_MarkaId` (`MarkaId`, `Sira`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- A site's value for one criterion: brand, model, value and, for CE criteria, serial,
-- certificate (declaration of conformity) and notified body numbers
CREATE TABLE IF NOT EXISTS `tesis_ozellik_detay` (
  `DetayId` INT NOT NULL AUTO_INCREMENT,
  `TesisId` INT NOT NULL DEFAULT 0,
  `KriterId` INT NOT NULL DEFAULT 0,
  `MarkaId` INT NOT NULL DEFAULT 0,
  `ModelId` INT NOT NULL DEFAULT 0,
  `Detay` VARCHAR(255) NULL DEFAULT NULL,
  `SeriNo` VARCHAR(50) NULL DEFAULT NULL,
  `SertifikaNo` VARCHAR(100) NULL DEFAULT NULL,
  `IzlemeNo` VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (`DetayId`),
  KEY `ix_tesis_ozellik_detay_TesisId` (`TesisId`, `KriterId`),
  KEY `ix_tesis_ozellik_detay_KriterId` (`KriterId`),
  KEY `ix_tesis_ozellik_detay_MarkaId` (`MarkaId`),
  KEY `ix_tesis_ozellik_detay_ModelId` (`ModelId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Maintenance offers and contracts. An offer number may be revised: each revision is a header row
-- with the same SozlesmeNo and the next RevizyonNo.
CREATE TABLE IF NOT EXISTS `cari_sozlesme_bakim` (
  `SozlesmeId` INT NOT NULL AUTO_INCREMENT,
  `CariId` INT NOT NULL DEFAULT 0,
  `SozlesmeNo` INT NOT NULL DEFAULT 0,
  `SozlesmeTarih` DATE NULL DEFAULT NULL,
  `RevizyonNo` INT NOT NULL DEFAULT 0,
  `RevizyonTarih` DATE NULL DEFAULT NULL,
  -- status code id (code type 41): 1 awaiting approval, 2 approved, 3 cancelled
  `Durum` INT NOT NULL DEFAULT 0,
  `OnayTarih` DATE NULL DEFAULT NULL,
  -- 1 offer, 2 contract
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `BaslamaTarih` DATE NULL DEFAULT NULL,
  `BitisTarih` DATE NULL DEFAULT NULL,
  `Aciklama` TEXT NULL,
  `DovizId` INT NOT NULL DEFAULT 0,
  `HazirlayanId` INT NOT NULL DEFAULT 0,
  -- special conditions, each the text of a code of types 42 to 48
  `BakimPeriyodu` VARCHAR(255) NULL DEFAULT NULL,
  `BakimSuresi` VARCHAR(255) NULL DEFAULT NULL,
  `ArizaSuresi` VARCHAR(255) NULL DEFAULT NULL,
  `ParcaDurumu` VARCHAR(255) NULL DEFAULT NULL,
  `SozlesmeIcerigi` VARCHAR(255) NULL DEFAULT NULL,
  `OdemeZamani` VARCHAR(255) NULL DEFAULT NULL,
  `YenilemeSuresi` VARCHAR(255) NULL DEFAULT NULL,
  `Ekler` TEXT NULL,
  PRIMARY KEY (`SozlesmeId`),
  KEY `ix_cari_sozlesme_bakim_CariId` (`CariId`),
  KEY `ix_cari_sozlesme_bakim_SozlesmeNo` (`SozlesmeNo`, `RevizyonNo`),
  KEY `ix_cari_sozlesme_bakim_SozlesmeTarih` (`SozlesmeTarih`),
  KEY `ix_cari_sozlesme_bakim_DovizId` (`DovizId`),
  KEY `ix_cari_sozlesme_bakim_HazirlayanId` (`HazirlayanId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Sites of an offer, one row per offer and site
CREATE TABLE IF NOT EXISTS `cari_sozlesme_bakim_tesis_list` (
  `SozlesmeId` INT NOT NULL DEFAULT 0,
  `TesisId` INT NOT NULL DEFAULT 0,
  `CariId` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`SozlesmeId`, `TesisId`),
  KEY `ix_cari_sozlesme_bakim_tesis_list_TesisId` (`TesisId`),
  KEY `ix_cari_sozlesme_bakim_tesis_list_CariId` (`CariId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Clauses of an offer
CREATE TABLE IF NOT EXISTS `cari_sozlesme_bakim_madde` (
  `SMaddeId` INT NOT NULL AUTO_INCREMENT,
  `SozlesmeId` INT NOT NULL DEFAULT 0,
  `MaddeNo` INT NOT NULL DEFAULT 0,
  `MaddeAdi` VARCHAR(255) NULL DEFAULT NULL,
  `MaddeAck` TEXT NULL,
  PRIMARY KEY (`SMaddeId`),
  KEY `ix_cari_sozlesme_bakim_madde_SozlesmeId` (`SozlesmeId`, `MaddeNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Clause templates: named groups and their clauses (texts may hold placeholders such as [CARI UNVAN])
CREATE TABLE IF NOT EXISTS `prm_sozlesme_sablon_grup` (
  `GrupId` INT NOT NULL AUTO_INCREMENT,
  `GrupAdi` VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (`GrupId`),
  KEY `ix_prm_sozlesme_sablon_grup_GrupAdi` (`GrupAdi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `prm_sozlesme_sablon` (
  `SablonId` INT NOT NULL AUTO_INCREMENT,
  `GrupId` INT NOT NULL DEFAULT 0,
  `MaddeNo` INT NOT NULL DEFAULT 0,
  `MaddeAdi` VARCHAR(255) NULL DEFAULT NULL,
  `MaddeAck` TEXT NULL,
  PRIMARY KEY (`SablonId`),
  KEY `ix_prm_sozlesme_sablon_GrupId` (`GrupId`, `MaddeNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Accredited inspection bodies and their inspectors
CREATE TABLE IF NOT EXISTS `akreditefirma` (
  `FirmaId` INT NOT NULL AUTO_INCREMENT,
  `Tipi` INT NOT NULL DEFAULT 0,
  `FirmaAdi` VARCHAR(255) NOT NULL DEFAULT '',
  `Yetkili` VARCHAR(255) NOT NULL DEFAULT '',
  `Tel1` VARCHAR(50) NOT NULL DEFAULT '',
  `Tel2` VARCHAR(50) NOT NULL DEFAULT '',
  `Faks` VARCHAR(50) NOT NULL DEFAULT '',
  `EPosta` VARCHAR(255) NOT NULL DEFAULT '',
  `Notlar` TEXT NOT NULL,
  PRIMARY KEY (`FirmaId`),
  KEY `ix_akreditefirma_FirmaAdi` (`FirmaAdi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `akrediteper` (
  `PerId` INT NOT NULL AUTO_INCREMENT,
  `FirmaId` INT NOT NULL DEFAULT 0,
  `PerAdi` VARCHAR(255) NOT NULL DEFAULT '',
  `Tel1` VARCHAR(50) NOT NULL DEFAULT '',
  `Tel2` VARCHAR(50) NOT NULL DEFAULT '',
  `Faks` VARCHAR(50) NOT NULL DEFAULT '',
  `EPosta` VARCHAR(255) NOT NULL DEFAULT '',
  `Notlar` TEXT NOT NULL,
  PRIMARY KEY (`PerId`),
  KEY `ix_akrediteper_FirmaId` (`FirmaId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Annual inspection reports of sites; a site has at most one report per report date.
-- Etiket: 0 none, 1 green, 2 blue, 3 yellow, 4 red.
CREATE TABLE IF NOT EXISTS `tesis_kontrol` (
  `KontrolId` INT NOT NULL AUTO_INCREMENT,
  `TesisId` INT NULL DEFAULT NULL,
  `AkrediteId` INT NOT NULL DEFAULT 0,
  `AkreditePerId` INT NOT NULL DEFAULT 0,
  `BakimPerId` INT NOT NULL DEFAULT 0,
  `RaporYil` INT NOT NULL DEFAULT 0,
  `RandevuTarih` DATETIME NOT NULL,
  `RaporTarih` DATETIME NOT NULL,
  `RaporNo` VARCHAR(50) NOT NULL DEFAULT '',
  `RaporUcret` DOUBLE NOT NULL DEFAULT 0,
  `Sonuc` INT NOT NULL DEFAULT 0,
  `Notlar` TEXT NOT NULL,
  `Etiket` TINYINT NULL DEFAULT NULL,
  PRIMARY KEY (`KontrolId`),
  UNIQUE KEY `uq_tesis_kontrol_TesisRaporTarih` (`TesisId`, `RaporTarih`),
  KEY `ix_tesis_kontrol_AkrediteId` (`AkrediteId`),
  KEY `ix_tesis_kontrol_AkreditePerId` (`AkreditePerId`),
  KEY `ix_tesis_kontrol_BakimPerId` (`BakimPerId`),
  KEY `ix_tesis_kontrol_RaporTarih` (`RaporTarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
