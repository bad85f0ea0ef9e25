-- Two months of daily rates up to the day the demo company is made, so foreign-currency amounts
-- have rates to convert with and the rate window has a history to show.
INSERT IGNORE INTO `dovizkur` (`DovizId`, `Tarih`, `Kur`)
WITH RECURSIVE `gun` AS (SELECT 0 AS `i` UNION ALL SELECT `i` + 1 FROM `gun` WHERE `i` < 59)
SELECT `d`.`DovizId`, CURDATE() - INTERVAL `gun`.`i` DAY,
       ROUND(`d`.`Taban` * (1 - `gun`.`i` * 0.0006 + 0.004 * SIN(`gun`.`i` / 4 + `d`.`DovizId`)), 4)
  FROM `gun`
  JOIN (SELECT 2 AS `DovizId`, 34.9315 AS `Taban` UNION ALL SELECT 3, 36.7420 UNION ALL SELECT 4, 44.1863) AS `d`
GO
