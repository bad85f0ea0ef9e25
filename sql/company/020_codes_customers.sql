-- Company database: code lists, regions, address hierarchy, currencies, staff, customers with their
-- further phone and SMS numbers and site counts, attached files, and the change-notice queue of the
-- mobile devices.

-- Code lists: one row per entry of every small vocabulary (province, district, brand, fault name ...).
-- A text is unique within its type: the code-list window refuses a text that already exists in the type,
-- and the on-the-spot addition only adds a text that is not yet in the list of that type.
CREATE TABLE IF NOT EXISTS `kodlar` (
  `KodId` INT NOT NULL AUTO_INCREMENT,
  `UstId` INT NOT NULL DEFAULT 0,
  `KodTipi` INT NOT NULL DEFAULT 0,
  `KodAciklama` VARCHAR(255) NOT NULL,
  `MblUpdate` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`KodId`),
  UNIQUE KEY `uq_kodlar_tipi_aciklama` (`KodTipi`, `KodAciklama`),
  KEY `ix_kodlar_UstId` (`UstId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Service regions with their responsible staff and the route order within a maintenance technician.
CREATE TABLE IF NOT EXISTS `bolge` (
  `BolgeId` INT NOT NULL AUTO_INCREMENT,
  `BolgeKodu` VARCHAR(150) NULL DEFAULT NULL,
  `BolgeAdi` VARCHAR(100) NULL DEFAULT NULL,
  `Aciklama` TEXT NULL,
  `Oncelik` INT NOT NULL DEFAULT 0,
  `Opsiyon` INT NOT NULL DEFAULT 0,
  `BakimPerId` INT NOT NULL DEFAULT 0,
  `ArizaPerId` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`BolgeId`),
  -- A code and name pair is one region (also when two workstations save it at once).
  UNIQUE KEY `uq_bolge_BolgeKodu_BolgeAdi` (`BolgeKodu`, `BolgeAdi`),
  KEY `ix_bolge_BolgeAdi` (`BolgeAdi`),
  KEY `ix_bolge_BakimPerId_Oncelik` (`BakimPerId`, `Oncelik`),
  KEY `ix_bolge_ArizaPerId` (`ArizaPerId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Address hierarchy from which region codes are built: 1 country, 2 city, 3 district, 4 neighbourhood.
-- A code part is unique among the children of one parent at one level.
CREATE TABLE IF NOT EXISTS `prm_ulke` (
  `Id` INT NOT NULL AUTO_INCREMENT,
  `UstId` INT NOT NULL DEFAULT 0,
  `Tipi` INT NOT NULL DEFAULT 0,
  `Kodu` VARCHAR(30) NOT NULL,
  `KisaAd` VARCHAR(50) NULL DEFAULT NULL,
  `Adi` VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (`Id`),
  UNIQUE KEY `uq_prm_ulke_ust_tipi_kodu` (`UstId`, `Tipi`, `Kodu`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Currencies; id 1 is the Turkish lira, the base currency, and cannot be deleted.
CREATE TABLE IF NOT EXISTS `doviz` (
  `DovizId` INT NOT NULL AUTO_INCREMENT,
  `DovizTipi` VARCHAR(3) NULL DEFAULT NULL,
  `KisaAdi` VARCHAR(3) NULL DEFAULT NULL,
  `DovizAdi` VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (`DovizId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Staff. Duties hold 1 when the staff member has the duty (-1 or 0 otherwise). A staff member is active
-- while today is before IstenCikis, or IstenCikis is '0000-00-00' or NULL.
CREATE TABLE IF NOT EXISTS `personel` (
  `PerId` INT NOT NULL AUTO_INCREMENT,
  `AdiSoyadi` VARCHAR(50) NULL DEFAULT NULL,
  `Unvani` VARCHAR(50) NULL DEFAULT NULL,
  `TCKimlik` VARCHAR(11) NULL DEFAULT NULL,
  `DYeri` VARCHAR(50) NULL DEFAULT NULL,
  `DTarih` DATE NULL DEFAULT NULL,
  `Cinsiyet` VARCHAR(10) NULL DEFAULT NULL,
  `KanGrubu` VARCHAR(10) NULL DEFAULT NULL,
  `Boy` VARCHAR(5) NULL DEFAULT NULL,
  `Kilo` VARCHAR(5) NULL DEFAULT NULL,
  `MedeniHal` VARCHAR(10) NULL DEFAULT NULL,
  `EgitimId` INT NOT NULL DEFAULT 0,
  `EhliyetTipi` VARCHAR(10) NULL DEFAULT NULL,
  `EhliyetNo` VARCHAR(15) NULL DEFAULT NULL,
  `DepartmanId` INT NOT NULL DEFAULT 0,
  `SSKNo` VARCHAR(15) NULL DEFAULT NULL,
  `IseGiris` DATE NULL DEFAULT NULL,
  `IstenCikis` DATE NULL DEFAULT NULL,
  `Telefon1` VARCHAR(20) NULL DEFAULT NULL,
  `Telefon2` VARCHAR(20) NULL DEFAULT NULL,
  `Adres` VARCHAR(255) NULL DEFAULT NULL,
  `IlceId` INT NOT NULL DEFAULT 0,
  `IlId` INT NOT NULL DEFAULT 0,
  `EPosta` VARCHAR(100) NULL DEFAULT NULL,
  `YakinAdi` VARCHAR(50) NULL DEFAULT NULL,
  `YakinTel` VARCHAR(20) NULL DEFAULT NULL,
  `Aciklama` VARCHAR(1000) NULL DEFAULT NULL,
  `GorevIdari` INT NOT NULL DEFAULT 0,
  `GorevBakim` INT NOT NULL DEFAULT 0,
  `GorevAriza` INT NOT NULL DEFAULT 0,
  `GunlukBakim` INT NOT NULL DEFAULT 0,
  `BelgeTipi` TINYINT NOT NULL DEFAULT 0,
  `BelgeNo` VARCHAR(50) NULL DEFAULT NULL,
  `GcrTarihi` DATETIME NULL DEFAULT NULL,
  `Resim` LONGBLOB NULL,
  `Imza` LONGBLOB NULL,
  PRIMARY KEY (`PerId`),
  KEY `ix_personel_AdiSoyadi` (`AdiSoyadi`),
  KEY `ix_personel_IstenCikis` (`IstenCikis`),
  KEY `ix_personel_EgitimId` (`EgitimId`),
  KEY `ix_personel_DepartmanId` (`DepartmanId`),
  KEY `ix_personel_IlceId` (`IlceId`),
  KEY `ix_personel_IlId` (`IlId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Customers of every kind (CariTip): 1 maintenance customer, 2 installation and revision firm,
-- 3 supplier, 4 phone-book contact, 5 prospective customer of a maintenance offer.
-- The code is unique per kind among non-empty codes: the helper column, its triggers and the unique
-- key are in 140_customers.sql.
CREATE TABLE IF NOT EXISTS `cari` (
  `CariId` INT NOT NULL AUTO_INCREMENT,
  `CariTip` INT NOT NULL DEFAULT 0,
  `CariKod` VARCHAR(30) NULL DEFAULT NULL,
  `Unvani` VARCHAR(100) NULL DEFAULT NULL,
  `Adres` VARCHAR(1000) NULL DEFAULT NULL,
  `CaddeId` INT NOT NULL DEFAULT 0,
  `MahalleId` INT NOT NULL DEFAULT 0,
  `IlceId` INT NOT NULL DEFAULT 0,
  `IlId` INT NOT NULL DEFAULT 0,
  `UlkeId` INT NOT NULL DEFAULT 0,
  `PostaKodu` VARCHAR(30) NULL DEFAULT NULL,
  `VDaire` VARCHAR(30) NULL DEFAULT NULL,
  `VNo` VARCHAR(15) NULL DEFAULT NULL,
  `YTcKimlik` VARCHAR(20) NULL DEFAULT NULL,
  `Yetkili` VARCHAR(100) NULL DEFAULT NULL,
  `YUnvan` VARCHAR(100) NULL DEFAULT NULL,
  `YDepartman` VARCHAR(100) NULL DEFAULT NULL,
  `YEPosta` VARCHAR(100) NULL DEFAULT NULL,
  `YTelefon` VARCHAR(30) NULL DEFAULT NULL,
  `YFaks` VARCHAR(30) NULL DEFAULT NULL,
  `YCep` VARCHAR(30) NULL DEFAULT NULL,
  `DovizId` INT NOT NULL DEFAULT 0,
  `FiyatTipi` INT NOT NULL DEFAULT 0,
  `Notlar` MEDIUMTEXT NULL,
  `Tevkifat` INT NOT NULL DEFAULT 0,
  `OranPay` INT NOT NULL DEFAULT 0,
  `OranPayda` INT NOT NULL DEFAULT 0,
  `TevMinimum` INT NOT NULL DEFAULT 0,
  `TevTutar` DOUBLE NOT NULL DEFAULT 0,
  `RiskLimit1` DOUBLE NOT NULL DEFAULT 0,
  `RiskLimit2` DOUBLE NOT NULL DEFAULT 0,
  `MobilFatura` INT NOT NULL DEFAULT 0,
  `SorumluPerId` INT NOT NULL DEFAULT 0,
  `FaturaAyList` VARCHAR(255) NULL DEFAULT NULL,
  `isEFaturaUser` INT NOT NULL DEFAULT 0,
  `IBAN` VARCHAR(26) NULL DEFAULT NULL,
  `MERSIS` VARCHAR(16) NULL DEFAULT NULL,
  `MblUpdate` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`CariId`),
  KEY `ix_cari_CariTip_CariKod` (`CariTip`, `CariKod`),
  KEY `ix_cari_CariKod` (`CariKod`),
  KEY `ix_cari_Unvani` (`Unvani`),
  KEY `ix_cari_CaddeId` (`CaddeId`),
  KEY `ix_cari_MahalleId` (`MahalleId`),
  KEY `ix_cari_IlceId` (`IlceId`),
  KEY `ix_cari_IlId` (`IlId`),
  KEY `ix_cari_UlkeId` (`UlkeId`),
  KEY `ix_cari_DovizId` (`DovizId`),
  KEY `ix_cari_SorumluPerId` (`SorumluPerId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Number of sites per customer whose maintenance contract continues (TAktif) or has ended (TPasif);
-- one row per customer, rebuilt from the sites.
CREATE TABLE IF NOT EXISTS `cari_tesis_sayisi` (
  `CariId` INT NOT NULL DEFAULT 0,
  `TAktif` INT NOT NULL DEFAULT 0,
  `TPasif` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`CariId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Further phone numbers of a customer.
CREATE TABLE IF NOT EXISTS `cariteldiger` (
  `CARITELID` INT NOT NULL AUTO_INCREMENT,
  `CARIID` INT NOT NULL DEFAULT 0,
  `ACIKLAMA` VARCHAR(100) NULL DEFAULT NULL,
  `TELEFON` VARCHAR(30) NULL DEFAULT NULL,
  `NOTLAR` TEXT NULL,
  PRIMARY KEY (`CARITELID`),
  KEY `ix_cariteldiger_CARIID` (`CARIID`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Further mobile numbers that SMS to a customer also go to (Aktif 1: receives SMS).
CREATE TABLE IF NOT EXISTS `cari_sms_diger` (
  `SMSTelId` INT NOT NULL AUTO_INCREMENT,
  `CariId` INT NOT NULL DEFAULT 0,
  `AdSoyad` VARCHAR(100) NULL DEFAULT NULL,
  `CepTel` VARCHAR(30) NULL DEFAULT NULL,
  `Aktif` TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`SMSTelId`),
  KEY `ix_cari_sms_diger_CariId` (`CariId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Attached files of customers, suppliers, installation firms, sites, inspection reports and staff.
-- DosyaTipi: 1 maintenance customer, 2 site file, 3 staff member, 4 supplier, 5 installation firm,
-- 6 inspection report (report id in PerId), 21-24 the other site file kinds. Unused owner ids are 0.
CREATE TABLE IF NOT EXISTS `cari_dosya` (
  `DosyaId` INT NOT NULL AUTO_INCREMENT,
  `DosyaTipi` INT NOT NULL DEFAULT 0,
  `CariId` INT NOT NULL DEFAULT 0,
  `TesisId` INT NOT NULL DEFAULT 0,
  `PerId` INT NOT NULL DEFAULT 0,
  `DosyaAdi` VARCHAR(255) NULL DEFAULT NULL,
  `Tarih` DATETIME NULL DEFAULT NULL,
  `Icerik` LONGBLOB NULL,
  PRIMARY KEY (`DosyaId`),
  KEY `ix_cari_dosya_DosyaTipi` (`DosyaTipi`),
  KEY `ix_cari_dosya_CariId` (`CariId`),
  KEY `ix_cari_dosya_TesisId` (`TesisId`),
  KEY `ix_cari_dosya_PerId` (`PerId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Queue of change notices read by the mobile devices; Sonuc stays NULL until the device has taken the
-- notice. One row per device and change, so the row has its own id.
CREATE TABLE IF NOT EXISTS `mobil_kontrol` (
  `Id` INT NOT NULL AUTO_INCREMENT,
  `Tarih` DATETIME NULL DEFAULT NULL,
  `PerId` INT NOT NULL DEFAULT 0,
  `CihazId` VARCHAR(250) NULL DEFAULT NULL,
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `KayitState` INT NOT NULL DEFAULT 0,
  `KayitId` INT NOT NULL DEFAULT 0,
  `KayitTipiAck` VARCHAR(50) NULL DEFAULT NULL,
  `KayitStateAck` VARCHAR(20) NULL DEFAULT NULL,
  `Sonuc` INT NULL DEFAULT NULL,
  PRIMARY KEY (`Id`),
  KEY `ix_mobil_kontrol_KayitId` (`KayitId`, `KayitTipi`, `KayitState`),
  KEY `ix_mobil_kontrol_PerId` (`PerId`),
  KEY `ix_mobil_kontrol_CihazId` (`CihazId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
