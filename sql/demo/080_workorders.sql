-- The demo company's work orders and plans: every maintenance visit of the year was planned by the
-- office beforehand and completed on the visit's day; this month Ahmet Yılmaz's remaining sites are
-- planned over his working days from today on, while Mehmet Demir's are still waiting for the planning
-- window. Both have their working calendar of the month, the sites their visiting order, and a few
-- warnings and work orders are open, one of them not yet given to anybody.

CALL `tesis_sira_tamamla`()
GO

-- --- the working calendars of this month ----------------------------------------------------------------
-- Days already past are stored as past, Sundays are holidays; Mehmet Demir does not work on Saturdays.
CREATE TEMPORARY TABLE `demo_gun` (`Gun` INT NOT NULL PRIMARY KEY)
GO
INSERT INTO `demo_gun` (`Gun`)
SELECT a.`n` * 10 + b.`n` + 1 FROM
  (SELECT 0 AS `n` UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) a,
  (SELECT 0 AS `n` UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5
   UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) b
 WHERE a.`n` * 10 + b.`n` + 1 <= DAY(LAST_DAY(CURDATE()))
GO
INSERT INTO `ikazemir_takvim` (`PerId`, `Yil`, `Ay`, `Gun`, `Tatil`)
SELECT p.`PerId`, YEAR(CURDATE()), MONTH(CURDATE()), g.`Gun`,
       CASE WHEN g.`Gun` < DAY(CURDATE()) THEN -1
            WHEN DAYOFWEEK(DATE_FORMAT(CURDATE(), '%Y-%m-01') + INTERVAL (g.`Gun` - 1) DAY) = 1 THEN 1
            WHEN p.`PerId` = 2 AND DAYOFWEEK(DATE_FORMAT(CURDATE(), '%Y-%m-01') + INTERVAL (g.`Gun` - 1) DAY) = 7 THEN 1
            ELSE 0 END
  FROM `personel` p JOIN `demo_gun` g
 WHERE p.`PerId` IN (1, 2)
GO

-- --- the year's plans, completed by the visits ----------------------------------------------------------
-- Each visit was planned for its day or a day or two before, by the office (Ayşe Kaya).
INSERT INTO `ikazemir` (`TesisId`, `Tarih`, `PerId`, `BakimAyi`, `IsEmri`, `Bakim`, `Ariza`, `Ilgili`, `Aciklama`,
                        `PlanTarih`, `EmrTarih`, `TmmTarih`, `HazirlayanId`, `ArzBkmId`)
SELECT a.`TesisId`, DATE_FORMAT(a.`Tarih`, '%Y-%m-01'), a.`PerId`, a.`BakimAy`, 0, 0, 0, '',
       CONCAT(arzbkm_ay_adi(a.`BakimAy`), ' Ayı Periyodik Bakımı'),
       GREATEST(DATE_FORMAT(a.`Tarih`, '%Y-%m-01'), a.`Tarih` - INTERVAL MOD(a.`TesisId`, 3) DAY),
       DATE_FORMAT(a.`Tarih`, '%Y-%m-01'), a.`Tarih`, 4, 0
  FROM `arzbkm` a
 WHERE a.`KayitTipi` = 1
 ORDER BY a.`Tarih`, a.`TesisId`
GO

-- This month's open plans of Ahmet Yılmaz: his due sites without a visit, twelve a working day in his
-- visiting order from today on; what does not fit goes on the month's last working day.
CREATE TEMPORARY TABLE `demo_isgunu` AS
SELECT ROW_NUMBER() OVER (ORDER BY k.`Gun`) - 1 AS `Sira`,
       DATE_FORMAT(CURDATE(), '%Y-%m-01') + INTERVAL (k.`Gun` - 1) DAY AS `Gun`
  FROM `ikazemir_takvim` k
 WHERE k.`PerId` = 1 AND k.`Yil` = YEAR(CURDATE()) AND k.`Ay` = MONTH(CURDATE()) AND k.`Tatil` = 0
GO
CREATE TEMPORARY TABLE `demo_plan` AS
SELECT t.`TesisId`, ROW_NUMBER() OVER (ORDER BY s.`Sira`, t.`TesisId`) - 1 AS `Sira`
  FROM `tesis` t
  JOIN `cari` c ON c.`CariId` = t.`CariId` AND c.`CariTip` = 1
  JOIN `tesis_sira` s ON s.`TesisId` = t.`TesisId` AND s.`PerId` = t.`BakimPerId`
 WHERE t.`BakimPerId` = 1 AND t.`DurumBakim` = 1 AND t.`DurumServisDisi` <> 3
   AND (IFNULL(t.`BakimAyList`, '') = '' OR LOCATE(CONCAT(LPAD(MONTH(CURDATE()), 2, '0'), '=1'), t.`BakimAyList`) > 0)
   AND NOT EXISTS (SELECT 1 FROM `arzbkm` a WHERE a.`TesisId` = t.`TesisId` AND a.`KayitTipi` = 1
                                            AND a.`BakimAy` = MONTH(CURDATE()))
GO
INSERT INTO `ikazemir` (`TesisId`, `Tarih`, `PerId`, `BakimAyi`, `IsEmri`, `Bakim`, `Ariza`, `Ilgili`, `Aciklama`,
                        `PlanTarih`, `EmrTarih`, `TmmTarih`, `HazirlayanId`, `ArzBkmId`)
SELECT p.`TesisId`, CURDATE(), 1, MONTH(CURDATE()), 0, 0, 0, '',
       CONCAT(arzbkm_ay_adi(MONTH(CURDATE())), ' Ayı Periyodik Bakımı'),
       IFNULL(g.`Gun`, (SELECT MAX(x.`Gun`) FROM `demo_isgunu` x)), CURDATE(), '0000-00-00', 4, 0
  FROM `demo_plan` p LEFT JOIN `demo_isgunu` g ON g.`Sira` = p.`Sira` DIV 12
 WHERE EXISTS (SELECT 1 FROM `demo_isgunu`)
 ORDER BY p.`Sira`
GO
-- Their pre-assigned voucher numbers, after the maintenance numbers already used.
INSERT INTO `ikazemir_fistakip` (`TesisId`, `BakimAy`, `FisNo`)
SELECT p.`TesisId`, MONTH(CURDATE()),
       (SELECT IFNULL(MAX(CAST(a.`FisNo` AS UNSIGNED)), 0) FROM `arzbkm` a WHERE a.`KayitTipi` = 1) + 100 + p.`Sira`
  FROM `demo_plan` p
GO

-- --- warnings and work orders -----------------------------------------------------------------------------
INSERT INTO `ikazemir` (`TesisId`, `Tarih`, `PerId`, `BakimAyi`, `IsEmri`, `Bakim`, `Ariza`, `Ilgili`, `Aciklama`,
                        `PlanTarih`, `EmrTarih`, `TmmTarih`, `HazirlayanId`, `ArzBkmId`)
SELECT w.`TesisId`, CURDATE() - INTERVAL w.`Gecti` DAY, w.`PerId`, 0, w.`IsEmri`, w.`Bakim`, w.`Ariza`, w.`Ilgili`,
       w.`Aciklama`, IF(w.`Plan` IS NULL, NULL, CURDATE() + INTERVAL w.`Plan` DAY), CURDATE() - INTERVAL w.`Gecti` DAY,
       IF(w.`Bitti` IS NULL, '0000-00-00', CURDATE() - INTERVAL w.`Bitti` DAY), 4, 0
  FROM (SELECT (SELECT MIN(`TesisId`) FROM `tesis` WHERE `BakimPerId` = 1 AND `DurumBakim` = 1) AS `TesisId`,
               3 AS `Gecti`, 1 AS `PerId`, 1 AS `IsEmri`, 0 AS `Bakim`, 0 AS `Ariza`, 'Site yöneticisi' AS `Ilgili`,
               'Kabin aydınlatması LED armatür ile değiştirilecek.' AS `Aciklama`, 2 AS `Plan`, NULL AS `Bitti`
        UNION ALL
        SELECT (SELECT MIN(`TesisId`) + 5 FROM `tesis` WHERE `BakimPerId` = 2 AND `DurumBakim` = 1),
               6, 2, 1, 0, 0, 'Kapıcı', 'Kat kapısı kilit kontakları yenilenecek.', 1, NULL
        UNION ALL
        SELECT (SELECT MIN(`TesisId`) + 9 FROM `tesis` WHERE `BakimPerId` = 1 AND `DurumBakim` = 1),
               10, 1, 0, 1, 1, '', 'Makine dairesi anahtarı yönetimde; gelmeden önce arayınız.', NULL, NULL
        UNION ALL
        SELECT (SELECT MIN(`TesisId`) + 14 FROM `tesis` WHERE `BakimPerId` = 2 AND `DurumBakim` = 1),
               12, 2, 0, 1, 0, '', 'Kuyu dibinde su birikiyor, bakımda kontrol edilecek.', NULL, NULL
        UNION ALL
        SELECT (SELECT MIN(`TesisId`) + 20 FROM `tesis` WHERE `BakimPerId` = 1 AND `DurumBakim` = 1),
               2, 0, 1, 0, 0, 'Bina yöneticisi', 'Kabin içi ayna kırık, değişim için keşif yapılacak.', 4, NULL
        UNION ALL
        SELECT (SELECT MIN(`TesisId`) + 25 FROM `tesis` WHERE `BakimPerId` = 2 AND `DurumBakim` = 1),
               8, 2, 2, 0, 0, '', 'Yıllık periyodik kontrol randevusu.', 5, NULL
        UNION ALL
        SELECT (SELECT MIN(`TesisId`) + 30 FROM `tesis` WHERE `BakimPerId` = 1 AND `DurumBakim` = 1),
               20, 1, 3, 0, 0, 'Site yöneticisi', 'Kumanda panosu modernizasyonu için teklif istendi.', NULL, NULL
        UNION ALL
        SELECT (SELECT MIN(`TesisId`) + 35 FROM `tesis` WHERE `BakimPerId` = 2 AND `DurumBakim` = 1),
               25, 2, 1, 0, 0, 'Kapıcı', 'Acil aydınlatma aküsü değiştirildi.', -20, 18) w
 WHERE w.`TesisId` IS NOT NULL
GO

-- The work-order list and the job sheets print as tables until the firm designs its own forms.
INSERT IGNORE INTO #MERKEZ#.`raporlar` (`RaporAdi`, `RaporTipi`, `Rapor`) VALUES
  ('İkaz ve İş Emirleri', 151, ''),
  ('Bakım İş Emri Formu', 152, '')
GO
