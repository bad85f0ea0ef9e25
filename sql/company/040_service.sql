-- Company database: service operations. Fault and maintenance records with their lines, extra staff,
-- form delivery, mobile progress and durations; result codes; warnings, work orders and maintenance
-- planning; the maintenance checklists; the work tables the job-sheet procedures fill.
-- Every piece between "GO" lines is sent to the server as one statement.

-- Service records: one row per fault call (KayitTipi 0) or maintenance visit (1); 2 and 3 are records
-- carried over from the previous year with their un-invoiced lines.
-- FisNo has no unique key: a fault may be saved without a number (empty or "0") until it gets a result,
-- the carry-over copies numbers of the old year, and MySQL has no key limited to one record kind.
-- The program checks the number per kind before saving (numbering kinds 9 and 10).
CREATE TABLE IF NOT EXISTS `arzbkm` (
  `ArzBkmId`        INT NOT NULL AUTO_INCREMENT,
  `KayitTipi`       INT NOT NULL DEFAULT 0 COMMENT '0 fault, 1 maintenance, 2/3 carried-over fault/maintenance',
  `FisNo`           VARCHAR(30) NULL DEFAULT NULL COMMENT 'voucher number, unique per KayitTipi when set',
  `Tarih`           DATE NULL DEFAULT NULL,
  `Saat`            TIME NULL DEFAULT NULL COMMENT 'call time (faults)',
  `TesisId`         INT NOT NULL DEFAULT 0,
  `Arayan`          VARCHAR(100) NULL DEFAULT NULL,
  `Telefon`         VARCHAR(30) NULL DEFAULT NULL,
  `KayitAlanId`     INT NOT NULL DEFAULT 0 COMMENT 'staff member who took the call',
  `ArizaGrupId`     INT NOT NULL DEFAULT 0 COMMENT 'kodlar type 11',
  `ArizaId`         INT NOT NULL DEFAULT 0 COMMENT 'kodlar type 16',
  `Sikayet`         TEXT NULL,
  `PerId`           INT NOT NULL DEFAULT 0 COMMENT 'responsible staff member; 0 = not dispatched',
  `SerSaat`         DATETIME NULL DEFAULT NULL COMMENT 'job given to the staff member',
  `GidisSaat`       DATETIME NULL DEFAULT NULL COMMENT 'work started at the site',
  `GelisSaat`       DATETIME NULL DEFAULT NULL COMMENT 'work ended',
  `MobilSaat`       DATETIME NULL DEFAULT NULL COMMENT 'written by the mobile side',
  `SonucId`         INT NOT NULL DEFAULT 0 COMMENT 'sonuc.SonucId; 0 = no result yet',
  `SonucAck`        TEXT NULL COMMENT 'summary of the work done, built from the lines',
  `Aciklama`        TEXT NULL,
  `BakimAy`         INT NOT NULL DEFAULT 0 COMMENT 'maintenance month 1-12; 0 on faults',
  `OzelAriza`       TINYINT NOT NULL DEFAULT 0 COMMENT '1 = the fault is charged a service fee',
  `OzelArizaUcreti` DECIMAL(18,4) NOT NULL DEFAULT 0 COMMENT 'service fee, VAT excluded',
  `IlgiliFisId`     INT NOT NULL DEFAULT 0 COMMENT 'record that closed this out-of-service/follow-up record',
  `FisTeslimAlan`   VARCHAR(100) NULL DEFAULT NULL,
  `SMSKayitId`      INT NOT NULL DEFAULT 0 COMMENT 'SMS log row (MesajId)',
  `SMSBaslaId`      INT NOT NULL DEFAULT 0 COMMENT 'SMS log row (MesajId)',
  `SMSBitisId`      INT NOT NULL DEFAULT 0 COMMENT 'SMS log row (MesajId)',
  PRIMARY KEY (`ArzBkmId`),
  KEY `ix_arzbkm_KayitTipi_FisNo` (`KayitTipi`, `FisNo`),
  KEY `ix_arzbkm_TesisId_KayitTipi_BakimAy` (`TesisId`, `KayitTipi`, `BakimAy`),
  KEY `ix_arzbkm_KayitTipi_Tarih` (`KayitTipi`, `Tarih`),
  KEY `ix_arzbkm_Tarih` (`Tarih`),
  KEY `ix_arzbkm_PerId` (`PerId`),
  KEY `ix_arzbkm_KayitAlanId` (`KayitAlanId`),
  KEY `ix_arzbkm_ArizaGrupId` (`ArizaGrupId`),
  KEY `ix_arzbkm_ArizaId` (`ArizaId`),
  KEY `ix_arzbkm_SonucId` (`SonucId`),
  KEY `ix_arzbkm_IlgiliFisId` (`IlgiliFisId`),
  KEY `ix_arzbkm_GelisSaat` (`GelisSaat`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Detail lines of a record: parts and fees (KayitTipi 0) and non-stock repairs (1). FaturaId 0 = waiting
-- for an invoice, > 0 = invoiced, -1 = archived. A row with ArzBkmId 0 marks a month's fee that was
-- invoiced before the maintenance visit.
CREATE TABLE IF NOT EXISTS `arzbkm_detay` (
  `AbDetayId`     INT NOT NULL AUTO_INCREMENT,
  `ArzBkmId`      INT NOT NULL DEFAULT 0,
  `TesisId`       INT NOT NULL DEFAULT 0,
  `FaturaId`      INT NOT NULL DEFAULT 0 COMMENT 'ch_fatura id; 0 not invoiced; -1 archived',
  `FaturaDetayId` INT NOT NULL DEFAULT 0 COMMENT 'invoice line id; 0 not invoiced; -1 archived',
  `KayitTipi`     INT NOT NULL DEFAULT 0 COMMENT '0 stock or service item, 1 non-stock repair',
  `Tarih`         DATE NULL DEFAULT NULL,
  `BakimAy`       INT NOT NULL DEFAULT 0,
  `StokId`        INT NOT NULL DEFAULT 0 COMMENT 'dp_stok id; sonuc.SonucId for a non-stock repair',
  `StokKodu`      VARCHAR(50) NULL DEFAULT NULL,
  `StokAdi`       VARCHAR(255) NULL DEFAULT NULL,
  `StokBirim`     VARCHAR(50) NULL DEFAULT NULL,
  `Marka`         VARCHAR(50) NULL DEFAULT NULL,
  `SeriNo`        VARCHAR(50) NULL DEFAULT NULL,
  `TakilanYer`    VARCHAR(255) NULL DEFAULT NULL,
  `FiyatTipi`     INT NOT NULL DEFAULT 0 COMMENT '0-2 = sales price 1-3',
  `Garanti`       TINYINT NOT NULL DEFAULT 0 COMMENT '1 = covered by warranty',
  `BirimFiyat`    DOUBLE NOT NULL DEFAULT 0 COMMENT 'line currency, VAT excluded',
  `DovizTipi`     VARCHAR(3) NULL DEFAULT NULL,
  `DovizKur`      DOUBLE NULL DEFAULT 1 COMMENT 'rate to TL at entry; empty reads as 1',
  `Adet`          DOUBLE NOT NULL DEFAULT 0,
  `Kdv`           INT NOT NULL DEFAULT 0 COMMENT 'VAT rate, percent',
  `Aciklama`      TEXT NULL,
  PRIMARY KEY (`AbDetayId`),
  KEY `ix_arzbkm_detay_ArzBkmId` (`ArzBkmId`),
  KEY `ix_arzbkm_detay_TesisId_BakimAy` (`TesisId`, `BakimAy`),
  KEY `ix_arzbkm_detay_FaturaId` (`FaturaId`),
  KEY `ix_arzbkm_detay_FaturaDetayId` (`FaturaDetayId`),
  KEY `ix_arzbkm_detay_StokId` (`StokId`),
  KEY `ix_arzbkm_detay_Tarih` (`Tarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Further staff on a job with their own times. KayitTipi 1 fault, 2 maintenance (KayitId = ArzBkmId),
-- 3 work order (KayitId = IkazEmirId). A staff member appears once per job.
CREATE TABLE IF NOT EXISTS `arzbkm_personel` (
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `KayitId`   INT NOT NULL DEFAULT 0,
  `PerId`     INT NOT NULL DEFAULT 0,
  `BasTarih`  DATETIME NULL DEFAULT NULL,
  `BitTarih`  DATETIME NULL DEFAULT NULL,
  PRIMARY KEY (`KayitTipi`, `KayitId`, `PerId`),
  KEY `ix_arzbkm_personel_PerId` (`PerId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Delivery of the signed paper form, at most one per record.
CREATE TABLE IF NOT EXISTS `arzbkm_form_teslim` (
  `ArzBkmId`     INT NOT NULL,
  `TeslimTarihi` DATETIME NULL DEFAULT NULL,
  `TesisId`      INT NOT NULL DEFAULT 0,
  `BakimAy`      INT NOT NULL DEFAULT 0 COMMENT 'month of a maintenance record; 0 for a fault',
  PRIMARY KEY (`ArzBkmId`),
  KEY `ix_arzbkm_form_teslim_TesisId_BakimAy` (`TesisId`, `BakimAy`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Progress events sent by the mobile devices (read only here). IslemTip: 0 received, 1 read,
-- 2 started, 3 waiting for intervention, 4 (own icon in the maintenance list), 5 completed.
CREATE TABLE IF NOT EXISTS `arzbkm_islemsure` (
  `ArzBkmSureId`   INT NOT NULL AUTO_INCREMENT,
  `ArzBkmId`       INT NOT NULL DEFAULT 0 COMMENT '0 when the event belongs to a work order',
  `TesisId`        INT NOT NULL DEFAULT 0,
  `CihazId`        VARCHAR(250) NULL DEFAULT NULL COMMENT 'serial number of the sending device',
  `PerId`          INT NOT NULL DEFAULT 0,
  `AktPerId`       INT NOT NULL DEFAULT 0 COMMENT 'staff member the job was handed over to',
  `BaslatSure`     DATETIME NULL DEFAULT NULL,
  `BitisSure`      DATETIME NULL DEFAULT NULL,
  `BaslatBarkodId` INT NOT NULL DEFAULT 0 COMMENT 'tesis_barkod scanned at start',
  `KapatBarkodId`  INT NOT NULL DEFAULT 0 COMMENT 'tesis_barkod scanned at the end',
  `BarkodTip`      INT NOT NULL DEFAULT 0,
  `IslemTip`       INT NOT NULL DEFAULT 0,
  `EmirTip`        INT NOT NULL DEFAULT 0,
  `EmirId`         INT NOT NULL DEFAULT 0 COMMENT 'ikazemir.IkazEmirId',
  PRIMARY KEY (`ArzBkmSureId`),
  KEY `ix_arzbkm_islemsure_ArzBkmId_PerId` (`ArzBkmId`, `PerId`, `BaslatSure`),
  KEY `ix_arzbkm_islemsure_EmirId_PerId` (`EmirId`, `PerId`, `BaslatSure`),
  KEY `ix_arzbkm_islemsure_TesisId` (`TesisId`),
  KEY `ix_arzbkm_islemsure_PerId` (`PerId`),
  KEY `ix_arzbkm_islemsure_AktPerId` (`AktPerId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Stored durations of a record, one row per record; shown as stored by the duration statistics.
-- An empty value means a missing end point.
CREATE TABLE IF NOT EXISTS `arzbkmsure_ist` (
  `ArzBkmId`     INT NOT NULL,
  `SureMudahale` VARCHAR(50) NULL DEFAULT NULL COMMENT 'response time (faults)',
  `SureCalisma`  VARCHAR(50) NULL DEFAULT NULL COMMENT 'work time (faults)',
  `SureIslem`    VARCHAR(50) NULL DEFAULT NULL COMMENT 'completion time / visit length',
  `BakimAyAck`   VARCHAR(20) NULL DEFAULT NULL COMMENT 'name of the maintenance month',
  `PlanSapma`    INT NULL DEFAULT NULL COMMENT 'plan deviation in days (maintenance)',
  PRIMARY KEY (`ArzBkmId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Result codes (Tipi 0; Durum 1 closes, 2 follow-up, 3 out of service) and non-stock repair
-- definitions (Tipi 1, under a fault group).
CREATE TABLE IF NOT EXISTS `sonuc` (
  `SonucId`   INT NOT NULL AUTO_INCREMENT,
  `Tipi`      INT NOT NULL DEFAULT 0 COMMENT '0 result code, 1 non-stock repair definition',
  `GrupId`    INT NOT NULL DEFAULT 0 COMMENT 'fault group (kodlar type 11) of a repair definition',
  `Sonuc`     VARCHAR(255) NULL DEFAULT NULL,
  `Durum`     INT NOT NULL DEFAULT 0 COMMENT 'result codes: 1 closes, 2 follow-up, 3 out of service',
  `YerBelirt` TINYINT NOT NULL DEFAULT 0 COMMENT 'repair definitions: 1 = place must be given',
  PRIMARY KEY (`SonucId`),
  KEY `ix_sonuc_Tipi_Sonuc` (`Tipi`, `Sonuc`),
  KEY `ix_sonuc_GrupId` (`GrupId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Warnings and work orders of a site, including the planned periodic maintenance of each month.
-- TmmTarih '0000-00-00' = still open, which is also what a new row starts with.
CREATE TABLE IF NOT EXISTS `ikazemir` (
  `IkazEmirId`   INT NOT NULL AUTO_INCREMENT,
  `TesisId`      INT NOT NULL DEFAULT 0,
  `Tarih`        DATE NULL DEFAULT NULL,
  `PerId`        INT NOT NULL DEFAULT 0 COMMENT '0 = not assigned',
  `BakimAyi`     INT NOT NULL DEFAULT 0 COMMENT '1-12 planned periodic maintenance; 0 otherwise',
  `IsEmri`       INT NOT NULL DEFAULT 0 COMMENT '0 maintenance/warning, 1 work order, 2 inspection appointment, 3 part request',
  `Bakim`        TINYINT NOT NULL DEFAULT 0 COMMENT '1 = warn during maintenance',
  `Ariza`        TINYINT NOT NULL DEFAULT 0 COMMENT '1 = warn when a fault is entered',
  `Ilgili`       VARCHAR(255) NULL DEFAULT NULL,
  `Aciklama`     TEXT NULL,
  `PlanTarih`    DATE NULL DEFAULT NULL,
  `EmrTarih`     DATE NULL DEFAULT NULL,
  `TmmTarih`     DATE NULL DEFAULT '0000-00-00' COMMENT 'completion date; 0000-00-00 = open',
  `HazirlayanId` INT NOT NULL DEFAULT 0,
  `ArzBkmId`     INT NOT NULL DEFAULT 0 COMMENT 'service record it was attached to; 0 = none',
  PRIMARY KEY (`IkazEmirId`),
  KEY `ix_ikazemir_TesisId_BakimAyi` (`TesisId`, `BakimAyi`),
  KEY `ix_ikazemir_PerId_BakimAyi` (`PerId`, `BakimAyi`),
  KEY `ix_ikazemir_BakimAyi_PlanTarih` (`BakimAyi`, `PlanTarih`),
  KEY `ix_ikazemir_PlanTarih` (`PlanTarih`),
  KEY `ix_ikazemir_EmrTarih` (`EmrTarih`),
  KEY `ix_ikazemir_TmmTarih` (`TmmTarih`),
  KEY `ix_ikazemir_HazirlayanId` (`HazirlayanId`),
  KEY `ix_ikazemir_ArzBkmId` (`ArzBkmId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Working calendar per staff member and day. Tatil: 0 working day, 1 holiday, -1 already past.
CREATE TABLE IF NOT EXISTS `ikazemir_takvim` (
  `PerId` INT NOT NULL DEFAULT 0,
  `Yil`   INT NOT NULL DEFAULT 0,
  `Ay`    INT NOT NULL DEFAULT 0,
  `Gun`   INT NOT NULL DEFAULT 0,
  `Tatil` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`PerId`, `Yil`, `Ay`, `Gun`),
  KEY `ix_ikazemir_takvim_Yil_Ay` (`Yil`, `Ay`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Pre-assigned maintenance voucher numbers, at most one per site and month; a new number is the
-- largest of the table + 1.
CREATE TABLE IF NOT EXISTS `ikazemir_fistakip` (
  `TesisId` INT NOT NULL DEFAULT 0,
  `BakimAy` INT NOT NULL DEFAULT 0,
  `FisNo`   INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`TesisId`, `BakimAy`),
  KEY `ix_ikazemir_fistakip_FisNo` (`FisNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Visiting order of a technician's sites.
CREATE TABLE IF NOT EXISTS `tesis_sira` (
  `TesisId` INT NOT NULL DEFAULT 0,
  `PerId`   INT NOT NULL DEFAULT 0,
  `Sira`    INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`TesisId`, `PerId`),
  KEY `ix_tesis_sira_PerId_Sira` (`PerId`, `Sira`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Work tables for the job sheets, one row per site, replaced on each call of their procedures.
CREATE TABLE IF NOT EXISTS `ikazemir_tesisikazlisttmp` (
  `TesisId`   INT NOT NULL,
  `PerId`     INT NOT NULL DEFAULT 0,
  `Aciklama`  TEXT NULL COMMENT 'the open warnings of the site',
  `EmrTarih`  DATE NULL DEFAULT NULL,
  `PlanTarih` DATE NULL DEFAULT NULL,
  `BakimAyi`  INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`TesisId`),
  KEY `ix_ikazemir_tesisikazlisttmp_PerId` (`PerId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `ikazemir_tesissorunlisttmp_ex` (
  `TesisId`  INT NOT NULL,
  `Sorunlar` TEXT NULL,
  PRIMARY KEY (`TesisId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `bakimkriter_tesis_sorunlist_tmp` (
  `TesisId`  INT NOT NULL,
  `Sorunlar` TEXT NULL COMMENT 'open nonconforming checklist items of the site',
  PRIMARY KEY (`TesisId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Maintenance months of a site in the working year: 0 due, 1 maintenance recorded, 2 before the
-- contract started.
CREATE TABLE IF NOT EXISTS `tesis_bakimay` (
  `TesisId`   INT NOT NULL,
  `BakimAy1`  INT NOT NULL DEFAULT 0,
  `BakimAy2`  INT NOT NULL DEFAULT 0,
  `BakimAy3`  INT NOT NULL DEFAULT 0,
  `BakimAy4`  INT NOT NULL DEFAULT 0,
  `BakimAy5`  INT NOT NULL DEFAULT 0,
  `BakimAy6`  INT NOT NULL DEFAULT 0,
  `BakimAy7`  INT NOT NULL DEFAULT 0,
  `BakimAy8`  INT NOT NULL DEFAULT 0,
  `BakimAy9`  INT NOT NULL DEFAULT 0,
  `BakimAy10` INT NOT NULL DEFAULT 0,
  `BakimAy11` INT NOT NULL DEFAULT 0,
  `BakimAy12` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`TesisId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Maintenance checklist definitions. Rows are never removed: Sil = 1 marks a deleted item, and lists
-- show Sil = 0 ordered by SiraNo.
CREATE TABLE IF NOT EXISTS `bakimkriter_grup` (
  `Id`          INT NOT NULL AUTO_INCREMENT,
  `Adi`         VARCHAR(255) NULL DEFAULT NULL,
  `Kat_Kontrol` TINYINT NOT NULL DEFAULT 0 COMMENT '1 = floor-check group, judged per stop',
  `Sil`         TINYINT NOT NULL DEFAULT 0,
  `SiraNo`      INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`Id`),
  KEY `ix_bakimkriter_grup_SiraNo` (`SiraNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `bakimkriter_kriter` (
  `Id`             INT NOT NULL AUTO_INCREMENT,
  `Ust_Id`         INT NOT NULL DEFAULT 0 COMMENT 'bakimkriter_grup.Id',
  `Adi`            VARCHAR(500) NULL DEFAULT NULL,
  `Ay`             INT NOT NULL DEFAULT 1 COMMENT 'period in months, at least 1',
  `Bakim_Grubu`    VARCHAR(1) NULL DEFAULT NULL COMMENT 'K shaft pit, M machine room, Ü car and landing doors',
  `GuvenlikSinifi` INT NOT NULL DEFAULT 0 COMMENT '0 safe, 1 severe, 2 defective, 3 minor',
  `Std_No`         VARCHAR(50) NULL DEFAULT NULL,
  `Std_Aciklama`   TEXT NULL,
  `Sil`            TINYINT NOT NULL DEFAULT 0,
  `SiraNo`         INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`Id`),
  KEY `ix_bakimkriter_kriter_Ust_Id_SiraNo` (`Ust_Id`, `SiraNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Elevator types (kodlar type 9) a criterion applies to.
CREATE TABLE IF NOT EXISTS `bakimkriter_kriter_tip` (
  `KriterId`    INT NOT NULL DEFAULT 0,
  `AsansorTipi` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`KriterId`, `AsansorTipi`),
  KEY `ix_bakimkriter_kriter_tip_AsansorTipi` (`AsansorTipi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Clause of each standard (text of a kodlar type 22 code) for a criterion.
CREATE TABLE IF NOT EXISTS `bakimkriter_standart` (
  `Kriter_Id`    INT NOT NULL DEFAULT 0,
  `Standart`     VARCHAR(255) NOT NULL DEFAULT '',
  `Std_No`       VARCHAR(50) NULL DEFAULT NULL,
  `Std_Aciklama` TEXT NULL,
  PRIMARY KEY (`Kriter_Id`, `Standart`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Reasons for a nonconformity of a criterion.
CREATE TABLE IF NOT EXISTS `bakimkriter_sebep` (
  `Id`           INT NOT NULL AUTO_INCREMENT,
  `Ust_Id`       INT NOT NULL DEFAULT 0 COMMENT 'bakimkriter_kriter.Id',
  `Adi`          VARCHAR(255) NULL DEFAULT NULL,
  `Risk_Faktoru` VARCHAR(255) NULL DEFAULT NULL,
  `Sil`          TINYINT NOT NULL DEFAULT 0,
  `SiraNo`       INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`Id`),
  KEY `ix_bakimkriter_sebep_Ust_Id_SiraNo` (`Ust_Id`, `SiraNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Checklist results per site, criterion, stop and month. Sonuc: 0 conforming, 1 nonconforming,
-- 2 not applicable. No unique key: the program does not refuse a repeated row, and the data-maintenance
-- tool is what removes duplicates of (KontrolId, TesisId, ArzBkmId, Kat, Yil, Ay).
CREATE TABLE IF NOT EXISTS `bakimkriter_kontrol` (
  `Id`           INT NOT NULL AUTO_INCREMENT,
  `ArzBkmId`     INT NOT NULL DEFAULT 0 COMMENT 'record in which the row was entered',
  `TesisId`      INT NOT NULL DEFAULT 0,
  `KontrolId`    INT NOT NULL DEFAULT 0 COMMENT 'bakimkriter_kriter.Id',
  `Kat`          INT NOT NULL DEFAULT 0 COMMENT 'stop number for floor checks, else 0',
  `Yil`          INT NOT NULL DEFAULT 0,
  `Ay`           INT NOT NULL DEFAULT 0,
  `Sonuc`        INT NOT NULL DEFAULT 0,
  `Diger`        VARCHAR(1000) NULL DEFAULT NULL COMMENT 'free text of the reason "Diğer"',
  `IlkArzBkmId`  INT NOT NULL DEFAULT 0 COMMENT 'record in which the nonconformity was first found',
  `SebepIdList`  VARCHAR(1000) NULL DEFAULT NULL COMMENT 'reason ids joined with ";"',
  `SebepAckList` TEXT NULL,
  PRIMARY KEY (`Id`),
  KEY `ix_bakimkriter_kontrol_TesisId_Yil_Ay` (`TesisId`, `Yil`, `Ay`),
  KEY `ix_bakimkriter_kontrol_ArzBkmId` (`ArzBkmId`),
  KEY `ix_bakimkriter_kontrol_KontrolId` (`KontrolId`),
  KEY `ix_bakimkriter_kontrol_IlkArzBkmId` (`IlkArzBkmId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
