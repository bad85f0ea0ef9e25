-- The demo company's fault calls of the year: about two a day since New Year over the maintained
-- lifts, dispatched to the fault technicians, most closed with parts from the vans and repairs, a few
-- under follow-up or out of service, the newest still waiting for a technician or a result. The
-- server's triggers write the stock movements of the parts and the durations.

-- The fault technicians' vans.
INSERT INTO `dp_depo` (`DepoId`, `PerId`, `DepoAdi`, `Aciklama`) VALUES
  (3, 3, 'Hasan Çelik', 'Servis aracı 34 ABC 003'),
  (4, 2, 'Mehmet Demir', 'Servis aracı 34 ABC 002')
GO

INSERT IGNORE INTO `sonuc` (`SonucId`, `Tipi`, `GrupId`, `Sonuc`, `Durum`, `YerBelirt`) VALUES
  (4, 0, 0, 'Arıza Giderildi', 1, 0),
  (5, 0, 0, 'Parça Bekleniyor', 2, 0),
  (6, 0, 0, 'Asansör Kullanıma Kapatıldı', 3, 0)
GO
-- Non-stock repairs under the fault groups; some need the place of the repair.
INSERT IGNORE INTO `sonuc` (`SonucId`, `Tipi`, `GrupId`, `Sonuc`, `Durum`, `YerBelirt`)
SELECT r.`Id`, 1, g.`KodId`, r.`Ad`, 0, r.`Yer`
  FROM `kodlar` g
  JOIN (SELECT 10 AS `Id`, 'Kapı' AS `Grup`, 'Kapı kilidi ayarlandı' AS `Ad`, 1 AS `Yer`
        UNION ALL SELECT 11, 'Kapı', 'Kapı rayı temizlendi', 1
        UNION ALL SELECT 12, 'Motor ve Makine', 'Fren ayarı yapıldı', 0
        UNION ALL SELECT 13, 'Motor ve Makine', 'Halat gerginliği ayarlandı', 0
        UNION ALL SELECT 14, 'Kumanda', 'Kumanda kartı resetlendi', 0
        UNION ALL SELECT 15, 'Kumanda', 'Kat butonu kontağı temizlendi', 1) r ON r.`Grup` = g.`KodAciklama`
 WHERE g.`KodTipi` = 11
GO

-- 720 calls spread over the days of the year up to yesterday.
INSERT INTO `arzbkm` (`KayitTipi`, `FisNo`, `Tarih`, `Saat`, `TesisId`, `Arayan`, `Telefon`, `KayitAlanId`, `ArizaGrupId`,
                      `ArizaId`, `Sikayet`, `PerId`, `SerSaat`, `GidisSaat`, `GelisSaat`, `SonucId`, `Aciklama`, `OzelAriza`,
                      `OzelArizaUcreti`)
SELECT 0, IF(c.`Sonuc` > 0, CAST(1000 + c.`n` AS CHAR), NULL), c.`Tarih`, c.`Saat`, s.`TesisId`, s.`YetkiliAdi`, s.`YCep`, 4,
       f.`UstId`, f.`KodId`,
       ELT(1 + MOD(c.`n`, 5), 'Asansör katta durmuyor', 'Kapı kapanmıyor', 'Kabin sarsıntılı çalışıyor',
           'Butonlar yanmıyor', 'Asansör arada kaldı'),
       IF(c.`Personel`, 2 + MOD(c.`n`, 2), 0),
       IF(c.`Personel`, TIMESTAMP(c.`Tarih`, c.`Saat`) + INTERVAL (5 + MOD(c.`n`, 20)) MINUTE, NULL),
       IF(c.`Sonuc` > 0, TIMESTAMP(c.`Tarih`, c.`Saat`) + INTERVAL (40 + MOD(c.`n` * 11, 90)) MINUTE, NULL),
       IF(c.`Sonuc` > 0, TIMESTAMP(c.`Tarih`, c.`Saat`) + INTERVAL (70 + MOD(c.`n` * 11, 90) + MOD(c.`n` * 17, 150)) MINUTE, NULL),
       c.`Sonuc`,
       IF(c.`Sonuc` > 0, ELT(1 + MOD(c.`n`, 3), 'Kontroller yapıldı.', 'Yönetici bilgilendirildi.', ''), NULL),
       IF(MOD(c.`n`, 6) = 0, 1, 0), IF(MOD(c.`n`, 6) = 0, 750, 0)
  FROM (SELECT d.`n`,
               MAKEDATE(YEAR(CURDATE()), 1) + INTERVAL FLOOR((d.`n` - 1) * (DAYOFYEAR(CURDATE()) - 1) / 720) DAY AS `Tarih`,
               MAKETIME(8 + MOD(d.`n` * 7, 10), MOD(d.`n` * 13, 60), 0) AS `Saat`,
               d.`n` <= 712 OR MOD(d.`n`, 2) = 0 AS `Personel`,
               CASE WHEN d.`n` > 706 THEN 0
                    WHEN d.`n` > 680 AND MOD(d.`n`, 9) = 0 THEN 6
                    WHEN MOD(d.`n`, 23) = 0 AND d.`n` > 600 THEN 5
                    ELSE IF(MOD(d.`n`, 2) = 0, 1, 4) END AS `Sonuc`
          FROM (SELECT a.i + 10 * b.i + 100 * e.i + 1 AS `n`
                  FROM (SELECT 0 i UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL
                        SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) a
                  JOIN (SELECT 0 i UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL
                        SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) b
                  JOIN (SELECT 0 i UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL
                        SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7) e) d
         WHERE d.`n` <= 720) c
  JOIN (SELECT t.`TesisId`, t.`YetkiliAdi`, t.`YCep`, ROW_NUMBER() OVER (ORDER BY t.`TesisId`) - 1 AS `i`,
               COUNT(*) OVER () AS `Adet`
          FROM `tesis` t JOIN `cari` k ON k.`CariId` = t.`CariId` AND k.`CariTip` = 1) s
    ON s.`i` = MOD(c.`n` * 37, s.`Adet`)
  JOIN (SELECT `KodId`, `UstId`, ROW_NUMBER() OVER (ORDER BY `KodId`) - 1 AS `i`, COUNT(*) OVER () AS `Adet`
          FROM `kodlar` WHERE `KodTipi` = 16) f
    ON f.`i` = MOD(c.`n`, f.`Adet`)
 ORDER BY c.`n`
GO

-- The parts offered, taken out first: the stock movements of the lines change the cards' remaining
-- quantity, so the statement that writes lines must not read the cards.
CREATE TEMPORARY TABLE `demo_parca` AS
SELECT s.`StokId`, s.`StokKodu`, s.`StokAdi`, s.`Satis1`, s.`Kdv`, IFNULL(k.`KodAciklama`, 'Adet') AS `Birim`,
       ROW_NUMBER() OVER (ORDER BY s.`StokId`) - 1 AS `i`, COUNT(*) OVER () AS `Adet`
  FROM `dp_stok` s LEFT JOIN `kodlar` k ON k.`KodId` = s.`BirimId`
 WHERE s.`StokId` > 3 AND s.`DovizId` = 1
GO
CREATE TEMPORARY TABLE `demo_ucret` AS SELECT `StokId`, `StokKodu`, `StokAdi` FROM `dp_stok` WHERE `StokId` = 2
GO

-- Parts fitted on every third closed call, from the technician's van; a second part on some.
INSERT INTO `arzbkm_detay` (`ArzBkmId`, `TesisId`, `KayitTipi`, `Tarih`, `StokId`, `StokKodu`, `StokAdi`, `StokBirim`,
                            `Marka`, `TakilanYer`, `FiyatTipi`, `Garanti`, `BirimFiyat`, `DovizTipi`, `DovizKur`, `Adet`, `Kdv`)
SELECT a.`ArzBkmId`, a.`TesisId`, 0, a.`Tarih`, p.`StokId`, p.`StokKodu`, p.`StokAdi`, p.`Birim`,
       IF(MOD(a.`ArzBkmId`, 2) = 0, 'Orijinal', NULL), IF(MOD(a.`ArzBkmId`, 5) = 0, 'Makine dairesi', NULL), 0,
       IF(MOD(a.`ArzBkmId`, 11) = 0, 1, 0), p.`Satis1`, 'TL', 1, 1 + MOD(a.`ArzBkmId`, 2), p.`Kdv`
  FROM `arzbkm` a
  JOIN `demo_parca` p ON p.`i` = MOD(a.`ArzBkmId` * 7, p.`Adet`)
 WHERE a.`KayitTipi` = 0 AND a.`SonucId` > 0 AND MOD(a.`ArzBkmId`, 3) = 0
 ORDER BY a.`ArzBkmId`
GO

-- The opening stock counted what the year would need.
UPDATE `dp_dhdetay` d
  JOIN (SELECT `StokId`, SUM(`Adet`) + 2 AS `Ek` FROM `dp_shareket` WHERE `KayitTipi` = 10 GROUP BY `StokId`) u
    ON u.`StokId` = d.`StokId`
   SET d.`Adet` = d.`Adet` + u.`Ek`
 WHERE d.`DHareketId` = 1
GO
UPDATE `dp_shareket` h JOIN `dp_dhdetay` d ON d.`DhDetayId` = h.`DetayId`
   SET h.`Adet` = d.`Adet`
 WHERE h.`KayitTipi` = 13 AND h.`IslemTipi` = 1 AND h.`KayitId` = 1 AND d.`DHareketId` = 1
GO

-- The parts the vans used were moved there from the store room on the second day of the year.
INSERT INTO `dp_dhareket` (`DHareketId`, `KayitTipi`, `IslemTipi`, `Tarih`, `Saat`, `BelgeSeri`, `BelgeNo`, `Aciklama`)
VALUES (10, 14, 2, MAKEDATE(YEAR(CURDATE()), 1) + INTERVAL 1 DAY, '08:30:00', '', '', 'Arıza araçlarına aktarım')
GO
INSERT INTO `dp_dhdetay` (`DHareketId`, `DepoId`, `VirmanId`, `StokId`, `StokKodu`, `StokAdi`, `StokBirim`, `FiyatTipi`,
                          `BirimFiyat`, `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`)
SELECT 10, 1, h.`DepoId`, h.`StokId`, MIN(h.`StokKodu`), MIN(h.`StokAdi`), MIN(h.`StokBirim`), 1, MIN(h.`BirimFiyat`), 'TL', 1,
       SUM(h.`Adet`) + 1, 20
  FROM `dp_shareket` h WHERE h.`KayitTipi` = 10 AND h.`DepoId` IN (3, 4)
 GROUP BY h.`DepoId`, h.`StokId`
GO
INSERT INTO `dp_shareket` (`KayitTipi`, `IslemTipi`, `KayitId`, `DetayId`, `Tarih`, `BelgeSeri`, `BelgeNo`, `DepoId`, `StokId`,
                           `StokKodu`, `StokAdi`, `StokBirim`, `BirimFiyat`, `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`)
SELECT 14, y.`IslemTipi`, d.`DHareketId`, d.`DhDetayId`, h.`Tarih`, '', '', IF(y.`IslemTipi` = 2, d.`DepoId`, d.`VirmanId`),
       d.`StokId`, d.`StokKodu`, d.`StokAdi`, d.`StokBirim`, d.`BirimFiyat`, 'TL', 1, d.`Adet`, 20
  FROM `dp_dhdetay` d
  JOIN `dp_dhareket` h ON h.`DHareketId` = d.`DHareketId`
  JOIN (SELECT 1 AS `IslemTipi` UNION ALL SELECT 2) y
 WHERE d.`DHareketId` = 10
GO

-- Repairs without parts on every fourth closed call.
INSERT INTO `arzbkm_detay` (`ArzBkmId`, `TesisId`, `KayitTipi`, `Tarih`, `StokId`, `StokAdi`, `TakilanYer`, `Adet`)
SELECT a.`ArzBkmId`, a.`TesisId`, 1, a.`Tarih`, r.`SonucId`, r.`Sonuc`,
       IF(r.`YerBelirt` = 1, CONCAT(1 + MOD(a.`ArzBkmId`, 8), '. kat'), NULL), 1
  FROM `arzbkm` a
  JOIN (SELECT `SonucId`, `Sonuc`, `YerBelirt`, ROW_NUMBER() OVER (ORDER BY `SonucId`) - 1 AS `i`, COUNT(*) OVER () AS `Adet`
          FROM `sonuc` WHERE `Tipi` = 1) r
    ON r.`i` = MOD(a.`ArzBkmId`, r.`Adet`)
 WHERE a.`KayitTipi` = 0 AND a.`SonucId` > 0 AND MOD(a.`ArzBkmId`, 4) = 0
 ORDER BY a.`ArzBkmId`
GO

-- The charged calls' service fee line (the fault fee item of the settings).
INSERT INTO `arzbkm_detay` (`ArzBkmId`, `TesisId`, `KayitTipi`, `Tarih`, `StokId`, `StokKodu`, `StokAdi`, `StokBirim`,
                            `BirimFiyat`, `DovizTipi`, `DovizKur`, `Adet`, `Kdv`)
SELECT a.`ArzBkmId`, a.`TesisId`, 0, a.`Tarih`, s.`StokId`, s.`StokKodu`, s.`StokAdi`, 'Adet', a.`OzelArizaUcreti`, 'TL', 1, 1, 20
  FROM `arzbkm` a JOIN `demo_ucret` s
 WHERE a.`KayitTipi` = 0 AND a.`OzelAriza` = 1
GO

-- The work summary of each record from its lines, as the fault window writes it.
UPDATE `arzbkm` a
  JOIN (SELECT d.`ArzBkmId`,
               GROUP_CONCAT(CONCAT(TRIM(d.`StokAdi`),
                                   IF(TRIM(IFNULL(d.`TakilanYer`, '')) = '', '', CONCAT(' (', TRIM(d.`TakilanYer`), ')')),
                                   IF(d.`KayitTipi` = 0 AND FLOOR(d.`Adet`) > 0, CONCAT(' [', d.`Adet` + 0, ' ', d.`StokBirim`, ']'), ''))
                            ORDER BY d.`AbDetayId` SEPARATOR ' + ') AS `Ozet`
          FROM `arzbkm_detay` d GROUP BY d.`ArzBkmId`) o ON o.`ArzBkmId` = a.`ArzBkmId`
   SET a.`SonucAck` = o.`Ozet`
GO

-- A second technician on every tenth call; the signed forms of calls closed more than a week ago.
INSERT INTO `arzbkm_personel` (`KayitTipi`, `KayitId`, `PerId`, `BasTarih`, `BitTarih`)
SELECT 1, a.`ArzBkmId`, IF(a.`PerId` = 2, 3, 2), a.`GidisSaat`, a.`GelisSaat`
  FROM `arzbkm` a WHERE a.`KayitTipi` = 0 AND a.`SonucId` > 0 AND MOD(a.`ArzBkmId`, 10) = 0
GO
INSERT INTO `arzbkm_form_teslim` (`ArzBkmId`, `TeslimTarihi`, `TesisId`, `BakimAy`)
SELECT a.`ArzBkmId`, a.`GelisSaat` + INTERVAL 1 DAY, a.`TesisId`, 0
  FROM `arzbkm` a WHERE a.`KayitTipi` = 0 AND a.`SonucId` > 0 AND a.`Tarih` < CURDATE() - INTERVAL 7 DAY
GO

-- Lifts of open follow-up and out-of-service calls are in that state.
UPDATE `tesis` t
  JOIN (SELECT a.`TesisId`, MAX(s.`Durum`) AS `Durum` FROM `arzbkm` a JOIN `sonuc` s ON s.`SonucId` = a.`SonucId`
         WHERE s.`Durum` IN (2, 3) AND a.`IlgiliFisId` = 0 GROUP BY a.`TesisId`) o ON o.`TesisId` = t.`TesisId`
   SET t.`DurumServisDisi` = o.`Durum`
GO

-- The phones' progress on the dispatched calls still open: received, read, started, waiting.
INSERT INTO `arzbkm_islemsure` (`ArzBkmId`, `TesisId`, `CihazId`, `PerId`, `BaslatSure`, `IslemTip`)
SELECT a.`ArzBkmId`, a.`TesisId`, CONCAT('DEMO-', a.`PerId`), a.`PerId`, a.`SerSaat` + INTERVAL (5 * s.`Adim`) MINUTE, s.`Adim`
  FROM `arzbkm` a
  JOIN (SELECT 0 AS `Adim` UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) s ON s.`Adim` <= MOD(a.`ArzBkmId`, 4)
 WHERE a.`KayitTipi` = 0 AND a.`PerId` > 0 AND a.`SonucId` = 0
GO

-- Fault vouchers are numbered by the program, going on after the demo's numbers; the fault list
-- prints as a table until the firm designs its own form.
UPDATE #MERKEZ#.`ayarlar`
   SET `OtoArizaFisNo` = 1,
       `SonArizaFisNo` = GREATEST(`SonArizaFisNo`,
                                  (SELECT IFNULL(MAX(CAST(`FisNo` AS UNSIGNED)), 0) + 1 FROM `arzbkm` WHERE `KayitTipi` = 0))
GO
INSERT IGNORE INTO #MERKEZ#.`raporlar` (`RaporAdi`, `RaporTipi`, `Rapor`) VALUES ('Arıza Listesi', 6, '')
GO
