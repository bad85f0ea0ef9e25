-- Company database: the program version that last brought this database up to date.

CREATE TABLE IF NOT EXISTS `versiyon` (
  `VNo` VARCHAR(20) NOT NULL,
  PRIMARY KEY (`VNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
